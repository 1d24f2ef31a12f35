// How long the rentas editor and the contract editor take to open on a large year against a small
// one in the same run, and the resident memory after each opening and after each closing: the
// rentas of 1998 with 50,000 parties against 100 (and the rentas editor's first change of the
// list, which copies the year into its work table, and its save: every party written anew, or one
// party changed among the rest), a contract of 3 participants among 500 contracts
// against one among 5. Run by hand; ctest never times it.
#include "BancoPruebas.h"
#include "Cronometro.h"
#include "Entorno.h"
#include "Memoria.h"
#include "MsgBox.h"
#include "frmIng.h"
#include "frmParticipantes.h"
#include "frmRenta.h"
#include "ParametrosContrato.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int Vueltas = 3;

// Rows of the columns every participant row shares, for `n` counterparts numbered from 1: a third
// natural persons with a DNI, the rest companies with a RUC.
const char *const Contraparte =
    " CASE WHEN i % 3 = 0 THEN '01' ELSE '02' END, CASE WHEN i % 3 = 0 THEN '1' ELSE '6' END,"
    " CASE WHEN i % 3 = 0 THEN printf('%08d', i) ELSE printf('20%09d', i) END";

// `n` rentas parties of the active declarant in 1998, and as many of another declarant.
void Rentas(int n)
{
    db::Transaction t(*PDb_Base);
    PDb_Base->execute("DELETE FROM t782arta");
    for (const char *declarante : {Declarante, "20999999999"})
        PDb_Base->execute(
            std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                        " INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                        " num_doc_ident, IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, nombre2, razon_social,"
                        " ruc_estado, cNumero) SELECT 6, ?, '1998', '9572',") +
                Contraparte +
                ", 1000 + i, CASE WHEN i % 3 = 0 THEN printf('APELLIDO%06d', (i * 7919) % 1000003) ELSE '' END, '',"
                " CASE WHEN i % 3 = 0 THEN 'NOMBRE' ELSE '' END, '',"
                " CASE WHEN i % 3 = 0 THEN '' ELSE printf('EMPRESA %06d SAC', (i * 7919) % 1000003) END, 0, '000000'"
                " FROM n",
            {n, declarante});
    t.commit();
}

// `n` contracts of 3 participants each of the active declarant in 1998.
void Contratos(int n)
{
    db::Transaction t(*PDb_Base);
    PDb_Base->execute("DELETE FROM t783cing");
    PDb_Base->execute("DELETE FROM t784ding");
    PDb_Base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                      " INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, mto_con_ing,"
                      " mto_con_egr, can_partic, cNumero) SELECT 6, ?, '1998', '9572', printf('%03d', i), 3000, 300, 3,"
                      " '000000' FROM n",
                      {n, Declarante});
    PDb_Base->execute(std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                                  " INSERT INTO t784ding (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato,"
                                  " tipo_persona, tipo_doc_ident, num_doc_ident, mto_ingreso, ap_paterno, ap_materno,"
                                  " nombre1, nombre2, razon_social, mto_egreso, ruc_estado, cNumero)"
                                  " SELECT 6, ?, '1998', '9572', printf('%03d', (i + 2) / 3),") +
                          Contraparte +
                          ", 1000, '', '', '', '', printf('SOCIO %06d SAC', i), 100, 0, '000000' FROM n",
                      {n * 3, Declarante});
    t.commit();
}

struct Medida {
    double abre = 0, memoriaAbierto = 0, memoriaCerrado = 0;
    QString filas;
};

// Opens the editor made by `crea` until its grid is painted, then closes it as "&Salir" and
// "No" do; `Vueltas` times, the best time, the memory of the last.
template <class Crea>
Medida Mide(Crea crea)
{
    Medida m;
    const double antes = Memoria_Residente_MB();
    m.abre = Mejor(Vueltas, [&] {
        auto editor = crea();
        editor->show();
        QApplication::processEvents();
        m.filas = editor->Label13->text();
        m.memoriaAbierto = Memoria_Residente_MB() - antes;
        editor->bGrabado = true;
        editor->close();
    });
    QApplication::processEvents();
    m.memoriaCerrado = Memoria_Residente_MB() - antes;
    return m;
}

// The rentas editor's first change of the list (what "Nuevo", "Modificar" or "Anular" does first):
// the year's rows copied into its work table; the best of `Vueltas` openings.
double Primer_Cambio()
{
    double mejor = 0;
    for (int i = 0; i < Vueltas; ++i) {
        frmRenta editor;
        editor.show();
        QApplication::processEvents();
        // The user looks at the list before changing it: the rows kept as read are read meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const double t = Mejor(1, [&] { editor.Asegura_Copia(); });
        mejor = i == 0 ? t : std::min(mejor, t);
        editor.bGrabado = true;
        editor.close();
    }
    QApplication::processEvents();
    return mejor;
}

// The rentas editor's "&Aceptar" on a year of `n` parties, the best of `Vueltas` saves: with
// `todas`, every stored party differs from what the save writes (their check numbers were never
// computed, as after an import); otherwise one party's amount was changed in the work table.
double Graba(int n, bool todas)
{
    double mejor = 0;
    for (int i = 0; i < Vueltas; ++i) {
        Rentas(n);
        frmRenta editor;
        editor.show();
        QApplication::processEvents();
        if (!todas) {
            // The stored rows as a save leaves them, then the editor opened again on them.
            editor.Asegura_Copia();
            msgbox::Script script;
            editor.SL_grabar();
        }
        frmRenta otro;
        otro.show();
        QApplication::processEvents();
        otro.Asegura_Copia();
        if (!todas) PDb_Base->execute("UPDATE t782 SET IMPORTE_TOTAL = IMPORTE_TOTAL + 1 WHERE rowid = (SELECT max(rowid) / 2 FROM t782)");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        msgbox::Script script;
        bool grabado = false;
        const double t = Mejor(1, [&] { grabado = otro.SL_grabar(); });
        if (!grabado) std::fprintf(stderr, "the save failed\n");
        mejor = i == 0 ? t : std::min(mejor, t);
        otro.bGrabado = true;
        otro.close();
        editor.bGrabado = true;
        editor.close();
    }
    QApplication::processEvents();
    return mejor;
}

// The participant dialog's check of a party already listed, for a number the year does not hold
// (the whole list looked at): the best of `Vueltas` checks.
double Repetido()
{
    frmRenta editor;
    editor.show();
    QApplication::processEvents();
    PF_Padre_Participante = &editor;
    editor.Ps_Tipo = "1";
    frmParticipantes dialogo(Parametros_Participante_Renta(), &editor);
    PB_Cargando = false;
    dialogo.cboTipoPersona->setCurrentIndex(dialogo.cboTipoPersona->findText("02", Qt::MatchStartsWith));
    dialogo.txtNumDocIdentidad->setText("20999999990");
    msgbox::Script script;
    const double t = Mejor(Vueltas, [&] {
        if (dialogo.Verificar_ExistenciaGrid()) std::fprintf(stderr, "the party was found\n");
    });
    editor.bGrabado = true;
    editor.close();
    return t;
}

// One action's time on the large year against the small one.
void Compara(const char *que, double grande, double chica)
{
    std::printf("%s\n  large: %.2f ms, small: %.2f ms, large/small %.2fx\n", que, grande, chica, grande / chica);
}

void Imprime(const char *que, const Medida &grande, const Medida &chica)
{
    std::printf("%s\n  large: %.1f ms (%s parties listed), +%.1f MB open, +%.1f MB after closing\n"
                "  small: %.1f ms (%s parties listed), +%.1f MB open, +%.1f MB after closing\n"
                "  large/small %.2fx (aim: within 2x, or under 200 ms)\n",
                que, grande.abre, qPrintable(grande.filas), grande.memoriaAbierto, grande.memoriaCerrado, chica.abre,
                qPrintable(chica.filas), chica.memoriaAbierto, chica.memoriaCerrado, grande.abre / chica.abre);
}

} // namespace

int main(int argc, char *argv[])
{
    Pantalla_De_Banco();
    QApplication app(argc, argv);
    Entorno entorno("1998");
    if (!entorno.valido) return 1;

    auto rentas = [] { return std::make_unique<frmRenta>(); };
    Rentas(100);
    const Medida rentasChica = Mide(rentas);
    const double cambioChico = Primer_Cambio();
    const double repetidoChico = Repetido();
    const double todasChico = Graba(100, true), unaChico = Graba(100, false);
    Rentas(50000);
    const Medida rentasGrande = Mide(rentas);
    const double cambioGrande = Primer_Cambio();
    const double repetidoGrande = Repetido();
    const double todasGrande = Graba(50000, true), unaGrande = Graba(50000, false);
    Imprime("rentas editor, 1998: 50,000 parties against 100", rentasGrande, rentasChica);
    Compara("rentas editor, the list's first change (the year copied into the work table)", cambioGrande, cambioChico);
    Compara("rentas participant dialog, the check of a party already listed", repetidoGrande, repetidoChico);
    Compara("rentas editor, \"&Aceptar\" with every party written anew", todasGrande, todasChico);
    Compara("rentas editor, \"&Aceptar\" with one party's amount changed", unaGrande, unaChico);

    // The contract in the middle of the year's, opened for a change as the list window opens it.
    auto contrato = [](const char *numero) {
        return [numero] {
            PS_Modo_Edicion = "2";
            auto editor = std::make_unique<frmIng>();
            editor->Carga_Contrato(numero);
            return editor;
        };
    };
    Contratos(5);
    const Medida contratoChico = Mide(contrato("003"));
    Contratos(500);
    const Medida contratoGrande = Mide(contrato("250"));
    Imprime("contract editor, a contract of 3 participants: among 500 contracts against among 5", contratoGrande,
            contratoChico);
    return 0;
}
