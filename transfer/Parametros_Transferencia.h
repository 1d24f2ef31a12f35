// The parameter rows the field rules of one import kind read, each read once per kind.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The kind runs in one write transaction, so no other program can change the parameter table
// while it runs: a row read once stands for every later read of the same kind.
class Parametros_Transferencia {
public:
    // Forgets what was read and sets the operation code of the kind ("01" ...).
    void Inicia(const std::string &sCodOperacion);

    // The year's allowed person and document pairs: "899" row of the period and kind, from
    // position 71; empty without the row.
    const std::string &Pares();
    // True when param `numero` ("044", "896") holds a row whose argumento is `codigo`.
    bool Es_Codigo(const std::string &numero, const std::string &codigo);
    // Longitud_Documento and Valida_NroDocumento of the document types.
    std::int16_t Longitud_Documento(const std::string &tipo);
    bool Valida_NroDocumento(const std::string &tipo, const std::string &numero);
    // Minimo_UIT of the kind (it also leaves PS_Minimo_Obligatorio) and Valor_UIT of the year.
    std::uint8_t Minimo_UIT();
    double Valor_UIT();

private:
    std::string sCodOperacion_;
    std::optional<std::string> pares_;
    std::map<std::string, bool> codigos_;
    std::map<std::string, std::int16_t> longitudes_;
    std::map<std::string, std::optional<std::string>> funciones044_;
    std::optional<std::uint8_t> minimo_;
    std::string minimoObligatorio_;
    std::optional<double> uit_;
};
