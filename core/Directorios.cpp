// The counterpart directories Declarados and EnSinRuc: save, look-up and purge.
#include "Directorios.h"

#include "Database.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "VbRuntime.h"

#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <cstdio>
#include <initializer_list>

namespace {

const char *const Nombres_Declarado[] = {"Apellido_p", "Apellido_m", "Nombre_1", "nombre_2"};
const char *const Cajas_Nombres[] = {"txtApellidoPaterno", "txtApellidoMaterno", "txt1erNombre", "txt2doNombre"};

bool Es_Persona_Natural(const std::string &tipoPersona) { return tipoPersona == "01"; }
bool Tiene_Razon_Social(const std::string &tipoPersona)
{
    return tipoPersona == "02" || tipoPersona == "03" || tipoPersona == "04";
}

QLineEdit *Caja(QWidget *dialogo, const char *nombre)
{
    return dialogo ? dialogo->findChild<QLineEdit *>(QString::fromLatin1(nombre)) : nullptr;
}

// A box's text as it stands; a single blank when it holds nothing, since the directory keeps
// no empty name.
std::string Texto_Caja(QWidget *dialogo, const char *nombre)
{
    QLineEdit *caja = Caja(dialogo, nombre);
    std::string texto = caja ? caja->text().toStdString() : std::string();
    return texto.empty() ? " " : texto;
}

void Pon_Texto_Caja(QWidget *dialogo, const char *nombre, const db::Value &valor)
{
    const QString texto = QString::fromStdString(valor.toString());
    if (QLineEdit *caja = Caja(dialogo, nombre)) caja->setText(texto.isEmpty() ? QStringLiteral(" ") : texto);
}

int Numero(const std::string &codigo) { return static_cast<int>(vb::Val(codigo)); }

// Mode "0": the names of the dialog into the entry, by person type.
void Escribe_Nombres(db::Recordset &rs, QWidget *dialogo, const std::string &tipoPersona)
{
    if (Es_Persona_Natural(tipoPersona)) {
        for (int i = 0; i < 4; ++i) rs.setField(Nombres_Declarado[i], Texto_Caja(dialogo, Cajas_Nombres[i]));
    } else if (Tiene_Razon_Social(tipoPersona)) {
        rs.setField("Razon", Texto_Caja(dialogo, "txtRazonSocial"));
    }
}

// Mode "2": the names of the entry into the dialog, by person type.
void Copia_Nombres(const db::Recordset &rs, QWidget *dialogo, const std::string &tipoPersona)
{
    if (Es_Persona_Natural(tipoPersona)) {
        for (int i = 0; i < 4; ++i) Pon_Texto_Caja(dialogo, Cajas_Nombres[i], rs[Nombres_Declarado[i]]);
    } else if (Tiene_Razon_Social(tipoPersona)) {
        Pon_Texto_Caja(dialogo, "txtRazonSocial", rs["Razon"]);
    }
}

std::string Correlativo(long numero)
{
    char texto[32];
    std::snprintf(texto, sizeof texto, "%08ld", numero);
    return texto;
}

// Counts the declarant's rows of any year in `tablas` that refer to the counterpart and, when
// there are none, deletes its directory entry.
void Depura(std::initializer_list<const char *> tablas, const std::string &numero, const std::string &tipoPersona,
            const std::string &tipoDoc)
{
    if (!PDb_Base) return;
    try {
        db::Transaction trans(*PDb_Base);
        bool usado = false;
        for (const char *tabla : tablas) {
            db::Value total = PDb_Base->scalar(
                std::string("SELECT count(*) AS TotReg FROM ") + tabla +
                    " WHERE tip_doc_d = ? AND doc_id_d = ? AND tipo_doc_ident = ? AND num_doc_ident = ?"
                    " AND tipo_persona = ?",
                {PI_TipDoc_Declarante, PS_DocId_Declarante, tipoDoc, numero, tipoPersona});
            if (total.toInt() > 0) usado = true;
        }
        if (!usado) {
            if (tipoDoc != "-")
                PDb_Base->execute("DELETE FROM Declarados WHERE tip_doc_d = ? AND doc_id_d = ? AND tip_doc_c = ?"
                                  " AND doc_id_c = ? AND tip_per = ?",
                                  {PI_TipDoc_Declarante, PS_DocId_Declarante, Numero(tipoDoc), numero,
                                   Numero(tipoPersona)});
            else
                PDb_Base->execute("DELETE FROM EnSinRuc WHERE tip_doc_d = ? AND doc_id_d = ? AND correlativo = ?"
                                  " AND tipo_persona = ?",
                                  {PI_TipDoc_Declarante, PS_DocId_Declarante, numero, tipoPersona});
        }
        trans.commit();
    } catch (const std::exception &) {
        // The purge is a tidy-up after a delete that already succeeded: the guard has rolled
        // it back and the caller goes on. A failure that ended the caller's transaction too
        // (a full disk) is the caller's: nothing of it can be saved any more.
        if (PDb_Base->transactionEndedByEngine()) throw;
    }
}

} // namespace

std::string Marca_Indicador(std::string indicador, int posicion)
{
    indicador.resize(10, '0');
    if (posicion >= 1 && posicion <= 10) indicador[static_cast<size_t>(posicion - 1)] = '1';
    return indicador;
}

std::string Arg_TipoPersona(const QObject *dialogo)
{
    return dialogo ? dialogo->property(Propiedad_TipoPersona).toString().toStdString() : std::string();
}

bool Graba_Declarado(const std::string &numero, const std::string &modo, const std::string &tipoDoc,
                     QWidget *dialogo, const std::string &tipoPersona, int posicion)
{
    db::Recordset rs = PDb_Base->openRecordset(
        "SELECT * FROM Declarados WHERE doc_id_d = ? AND tip_doc_d = ? AND doc_id_c = ? AND tip_doc_c = ?",
        db::RecordsetType::Dynaset, {PS_DocId_Declarante, PI_TipDoc_Declarante, numero, Numero(tipoDoc)});

    if (rs.eof()) {
        if (modo != "0") return false;
        rs.addNew();
        rs.setField("Doc_id_d", PS_DocId_Declarante);
        rs.setField("tip_doc_d", PI_TipDoc_Declarante);
        rs.setField("doc_id_c", numero);
        rs.setField("tip_doc_c", Numero(tipoDoc));
        Escribe_Nombres(rs, dialogo, tipoPersona);
        rs.setField("tip_per", Numero(tipoPersona));
        rs.setField("indicador", Marca_Indicador("0000000000", posicion));
        rs.setField("estado", static_cast<int>(PBy_Ruc_Estado));
        rs.update();
        return false;
    }

    if (rs["tip_per"].toInt() != Numero(tipoPersona)) {
        // Inside a save the box waits until the save's transaction has ended: no other program
        // waits for the database while the user reads it.
        PDb_Base->whenTransactionEnds(
            [] { msgbox::show("No coincide tipo de persona", msgbox::Critical | msgbox::OkOnly, "Error"); });
        PB_TipoPersona_Distinto = true;
        return true;
    }

    if (modo == "0") {
        rs.edit();
        Escribe_Nombres(rs, dialogo, tipoPersona);
        rs.setField("indicador", Marca_Indicador(rs["indicador"].toString(), posicion));
        PBy_Ruc_Estado = static_cast<std::uint8_t>(rs["estado"].toInt());
        rs.update();
    } else if (modo == "2") {
        Copia_Nombres(rs, dialogo, tipoPersona);
        PBy_Ruc_Estado = static_cast<std::uint8_t>(rs["estado"].toInt());
    }
    return true;
}

std::string Graba_EnSinRuc(std::string &correlativo, const std::string &razonSocial, const std::string &apPaterno,
                           const std::string &apMaterno, const std::string &nombre1, const std::string &nombre2,
                           const std::string &tipoPersona)
{
    // The correlative chosen in the picker names its entry.
    db::Recordset rs = PDb_Base->openRecordset(
        "SELECT * FROM EnSinRuc WHERE tip_doc_d = ? AND doc_id_d = ? AND correlativo = ?", db::RecordsetType::Dynaset,
        {PI_TipDoc_Declarante, PS_DocId_Declarante, correlativo});
    if (rs.eof()) {
        // A counterpart is known by its person type and its five names together: two natural
        // persons have no business name, so that alone would merge them. Names compare
        // trimmed, a missing one as empty, without regard to case or accents.
        const char *mismo = " = trim(?) COLLATE VEKT_NOCASE";
        rs = PDb_Base->openRecordset(
            std::string("SELECT * FROM EnSinRuc WHERE tip_doc_d = ? AND doc_id_d = ? AND tipo_persona = ?") +
                " AND trim(ifnull(razon_social, ''))" + mismo + " AND trim(ifnull(ap_paterno, ''))" + mismo +
                " AND trim(ifnull(ap_materno, ''))" + mismo + " AND trim(ifnull(nombre1, ''))" + mismo +
                " AND trim(ifnull(nombre2, ''))" + mismo,
            db::RecordsetType::Dynaset,
            {PI_TipDoc_Declarante, PS_DocId_Declarante, tipoPersona, razonSocial, apPaterno, apMaterno, nombre1,
             nombre2});
    }

    if (!rs.eof()) {
        correlativo = rs["correlativo"].toString();
        rs.edit();
    } else {
        db::Value mayor = PDb_Base->scalar(
            "SELECT max(correlativo) AS iNumero FROM EnSinRuc WHERE tip_doc_d = ? AND doc_id_d = ?",
            {PI_TipDoc_Declarante, PS_DocId_Declarante});
        correlativo = Correlativo(static_cast<long>(vb::Val(mayor.toString())) + 1);
        rs.addNew();
    }

    PB_Grabo_SinRuc = false;
    rs.setField("correlativo", correlativo);
    rs.setField("tip_doc_d", PI_TipDoc_Declarante);
    rs.setField("Doc_id_d", PS_DocId_Declarante);
    rs.setField("tipo_persona", tipoPersona);
    rs.setField("ap_paterno", apPaterno);
    rs.setField("ap_materno", apMaterno);
    rs.setField("nombre1", nombre1);
    rs.setField("nombre2", nombre2);
    rs.setField("razon_social", razonSocial);
    rs.update();
    PB_Grabo_SinRuc = true;
    return correlativo;
}

void Depura_Declarado(const std::string &numero, const std::string &tipoPersona, const std::string &tipoDoc)
{
    Depura({"Arrendatarios", "Compras", "Seguros", "Tarjetas", "Ventas", "t782arta", "t784ding"}, numero,
           tipoPersona, tipoDoc);
}

void Depura_Declarado_Ing(const std::string &numero, const std::string &tipoPersona, const std::string &tipoDoc)
{
    Depura({"Arrendatarios", "Compras", "Seguros", "Tarjetas", "Ventas", "t782arta"}, numero, tipoPersona, tipoDoc);
}
