// The help window and the F1 key.
#include "VisorAyuda.h"

#include "MsgBox.h"
#include "QtMsgBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace plataforma {

namespace {

std::string &archivo()
{
    static std::string a;
    return a;
}

QPointer<QWidget> &ventana()
{
    static QPointer<QWidget> v;
    return v;
}

int &temaMostrado()
{
    static int t = -1;
    return t;
}

// The anchor of a topic's section in the help file.
QString Ancla(int tema) { return tema == Tema_Contenido ? QStringLiteral("contenido") : QString::number(tema); }

QWidget *Crea_Ventana(QWidget *padre)
{
    auto *v = new QWidget(padre, Qt::Window);
    v->setObjectName("frmAyuda");
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->setWindowTitle(QStringLiteral("Ayuda - Operaciones con Terceros"));
    auto *texto = new QTextBrowser(v);
    texto->setObjectName("txtAyuda");
    texto->setOpenLinks(true);
    auto *capa = new QVBoxLayout(v);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(texto);
    v->resize(620, 480);
    return v;
}

class TeclaAyuda : public QObject {
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(evento)->key() != Qt::Key_F1) return false;
        // A key goes to the control that has the focus; taking it there keeps it from going on
        // to the windows around the control.
        auto *control = qobject_cast<QWidget *>(objeto);
        if (!control) return false;
        Muestra_Tema_Ayuda(Tema_De(control));
        return true;
    }
};

} // namespace

void Fija_Archivo_Ayuda(const std::string &a) { archivo() = a; }
const std::string &Archivo_Ayuda() { return archivo(); }

int Tema_De(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        const int tema = w->property(Propiedad_Tema_Ayuda).toInt();
        if (tema != 0) return tema;
        if (w->isWindow()) break;
    }
    return Tema_Contenido;
}

QWidget *Muestra_Tema_Ayuda(int tema)
{
    const QFileInfo info(QString::fromStdString(archivo()));
    if (archivo().empty() || !info.isFile()) {
        msgbox::show("No se encontró el archivo de ayuda:\n" + archivo(), msgbox::Exclamation | msgbox::OkOnly, "Ayuda");
        return nullptr;
    }
    // A help window stays usable beside a modal dialog only as a window of that dialog.
    QWidget *padre = msgbox::ventanaDeTrabajo();
    if (ventana() && ventana()->parentWidget() != padre) ventana()->close();
    if (!ventana()) ventana() = Crea_Ventana(padre);
    auto *texto = ventana()->findChild<QTextBrowser *>("txtAyuda");
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setFragment(Ancla(tema));
    texto->setSource(url);
    texto->scrollToAnchor(Ancla(tema));
    temaMostrado() = tema;
    ventana()->setProperty("tema", tema);
    ventana()->show();
    ventana()->raise();
    ventana()->activateWindow();
    return ventana();
}

QWidget *Ventana_Ayuda() { return ventana(); }
int Tema_Mostrado() { return ventana() ? temaMostrado() : -1; }

void Instala_Tecla_Ayuda()
{
    auto *app = QCoreApplication::instance();
    if (!app || app->property("vekt_tecla_ayuda").toBool()) return;
    app->setProperty("vekt_tecla_ayuda", true);
    auto *filtro = new TeclaAyuda;
    filtro->setParent(app);
    app->installEventFilter(filtro);
}

} // namespace plataforma
