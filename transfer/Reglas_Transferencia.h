// The field rules of imported rows: Val_Transf_CVS for the purchases, sales and insurance
// layout, Val_Transf_Tarjetas for card sales. A rule judges one field, may rewrite its value,
// and leaves state for the later fields of the row and for the engine.
#pragma once

#include <cstdint>
#include <string>

struct Estado_Transferencia;
class Parametros_Transferencia;
class Padron_Transferencia;

class Reglas_Transferencia {
public:
    Reglas_Transferencia(Estado_Transferencia &estado, Parametros_Transferencia &parametros,
                         Padron_Transferencia &padron);

    // True when the field passes. `Dato` comes back as the value to write; on False
    // sCodError holds the rejection code. A value holding a control or format character is
    // never passed: names and business names fail with "0239", NUM_DOC with "0010", and every
    // other field's rule refuses it with its own code. `Posicion` is the field's layout position minus one;
    // a position beyond the layout passes with its value trimmed.
    bool Val_Transf_CVS(std::string &Dato, std::uint8_t Posicion);
    bool Val_Transf_Tarjetas(std::string &Dato, std::uint8_t Posicion);

    // The whole-soles value of an amount the rules accepted (at most 15 digits).
    static std::int64_t Monto(const std::string &dato);

private:
    bool Comunes(std::string &Dato, std::uint8_t Posicion, bool tarjetas);
    bool D_NumDoc(const std::string &Dato, bool tarjetas);
    bool Periodo_Valido(const std::string &Dato);
    bool Num_Doc(const std::string &Dato, bool tarjetas);
    bool Importe(const std::string &Dato);
    bool Nombre(std::string &Dato, bool principal, bool tarjetas);
    bool Razon_Social(std::string &Dato, bool tarjetas);
    bool Falla(const char *codigo);

    Estado_Transferencia &e_;
    Parametros_Transferencia &param_;
    Padron_Transferencia &padron_;
};
