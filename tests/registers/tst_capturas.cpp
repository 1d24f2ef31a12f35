// Pictures of the income entry dialog in a new row and in a modified one, and of the income list,
// kept as build artifacts
// (folder "capturas" beside the programs' folder) for looking at; nothing is compared.
#include "Entorno.h"
#include "ParametrosLista.h"
#include "ParametrosRegistro.h"
#include "frmBrowse.h"

#include <QDir>
#include <QLineEdit>
#include <QPixmap>

// Each slot starts from a fresh Entorno made in init and dropped in cleanup, so every picture
// comes from the same starting database and globals; each slot builds one window and hands it to
// Guarda.
class TstCapturas : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

    static QString Carpeta()
    {
        // Without VEKT_BIN_DIR the pictures go beside the system's temporary folder.
        const QString bin = qEnvironmentVariable("VEKT_BIN_DIR", QDir::tempPath());
        QDir carpeta(bin + "/../capturas");
        // mkpath also creates missing parent folders and does nothing if the folder already
        // exists.
        carpeta.mkpath(".");
        return carpeta.absolutePath();
    }

    static void Guarda(QWidget *ventana, const QString &nombre)
    {
        // The window must be shown and active before grab paints it; the image must not be null
        // and the saved file must not be empty.
        QVERIFY(Muestra_Activo(ventana));
        const QPixmap imagen = ventana->grab();
        QVERIFY(!imagen.isNull());
        const QString ruta = Carpeta() + "/" + nombre;
        QVERIFY(imagen.save(ruta, "PNG"));
        QVERIFY(QFileInfo(ruta).size() > 0);
        // Prints each file's path to the test log.
        qInfo("%s", qPrintable(ruta));
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
    }
    void cleanup() { entorno.reset(); }

    void newRow()
    {
        auto dlg = Dialogo_Nuevo(Parametros_Ventas());
        dlg->setWindowTitle(QString::fromStdString(Parametros_Ventas().Titulo("1")));
        Guarda(dlg.get(), "frmInformado_modo1.png");
    }

    void modifiedRow()
    {
        PS_Modo_Edicion = "2";
        frmInformado dlg(Parametros_Ventas());
        dlg.setWindowTitle(QString::fromStdString(Parametros_Ventas().Titulo("2")));
        PB_Cargando = true;
        dlg.cboTipoPersona->setCurrentIndex(Indice_Item(dlg.cboTipoPersona, "01"));
        dlg.cboTipoDocIdentidad->setCurrentIndex(Indice_Item(dlg.cboTipoDocIdentidad, "1"));
        dlg.txtNumDocIdentidad->setText("10203040");
        dlg.txtImporteTotal->setText("125,400");
        dlg.txtApellidoPaterno->setText("QUISPE");
        dlg.txtApellidoMaterno->setText("ÑAUPA");
        dlg.txt1erNombre->setText("ROSA");
        // Called after the fields are filled, so the picture shows the fields as mode "2" leaves
        // them.
        dlg.Bloquea_Segun_Modo();
        Guarda(&dlg, "frmInformado_modo2.png");
    }

    void incomeList()
    {
        // A company with a RUC and a person with a DNI give the list picture one row of each
        // person type.
        Inserta_Registro("Ventas", "02", "6", "20100066603");
        Inserta_Registro("Ventas", "01", "1", "10203040");
        frmBrowse lista(Parametros_Lista_Ventas());
        Guarda(&lista, "frmBrowse2.png");
    }
};

QTEST_MAIN(TstCapturas)
#include "tst_capturas.moc"
