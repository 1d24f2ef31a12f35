// The help window and the F1 key.
#include "VisorAyuda.h"

#include "FiltroAplicacion.h"
#include "MsgBox.h"
#include "QtMsgBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QTextFrame>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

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

// The help file's address: a file on disk, or one compiled into the program (a name that starts
// with ":/").
QUrl Direccion(const QFileInfo &info)
{
    const QString ruta = QString::fromStdString(archivo());
    if (!ruta.startsWith(QStringLiteral(":/"))) return QUrl::fromLocalFile(info.absoluteFilePath());
    QUrl url;
    url.setScheme(QStringLiteral("qrc"));
    url.setPath(ruta.mid(1));
    return url;
}

// Room kept for the title bar and borders the window manager puts around the window.
constexpr int Marco_Ventana = 40;

// Over the middle of the window it helps with, and whole inside the screen's free area: a help
// window hanging past the screen's edge cannot be read or scrolled to its end.
void Coloca_En_Pantalla(QWidget *v, const QWidget *padre)
{
    const QScreen *pantalla = padre ? padre->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect zona = pantalla->availableGeometry();
    v->resize(v->size().boundedTo(QSize(zona.width() - Marco_Ventana, zona.height() - Marco_Ventana)));
    QRect lugar(QPoint(0, 0), v->size() + QSize(Marco_Ventana / 2, Marco_Ventana));
    lugar.moveCenter(padre ? padre->frameGeometry().center() : zona.center());
    lugar.moveLeft(std::clamp(lugar.left(), zona.left(), zona.right() + 1 - lugar.width()));
    lugar.moveTop(std::clamp(lugar.top(), zona.top(), zona.bottom() + 1 - lugar.height()));
    v->move(lugar.topLeft());
}

// The help text. Below the file's last line it keeps a blank as high as the window, so that
// every section, also one near the end of the file, can be scrolled to the top of the window,
// where its heading is the first thing read.
class TextoAyuda : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    void Muestra(const QUrl &archivo, const QString &ancla)
    {
        setSource(archivo);
        Deja_Espacio_Al_Final();
        scrollToAnchor(ancla);
    }

protected:
    void resizeEvent(QResizeEvent *evento) override
    {
        QTextBrowser::resizeEvent(evento);
        Deja_Espacio_Al_Final();
    }

private:
    void Deja_Espacio_Al_Final()
    {
        QTextFrame *raiz = document()->rootFrame();
        QTextFrameFormat formato = raiz->frameFormat();
        const qreal alto = viewport()->height();
        if (formato.bottomMargin() == alto) return;
        formato.setBottomMargin(alto);
        raiz->setFrameFormat(formato);
    }
};

// The help window: Esc closes it, as it closes the program's other windows.
class VentanaAyuda : public QWidget {
public:
    explicit VentanaAyuda(QWidget *padre) : QWidget(padre, Qt::Window) {}

protected:
    void keyPressEvent(QKeyEvent *evento) override
    {
        if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) close();
        else QWidget::keyPressEvent(evento);
    }
};

QWidget *Crea_Ventana(QWidget *padre)
{
    auto *v = new VentanaAyuda(padre);
    v->setObjectName("frmAyuda");
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->setWindowTitle(QStringLiteral("Ayuda - Operaciones con Terceros"));
    auto *texto = new TextoAyuda(v);
    texto->setObjectName("txtAyuda");
    texto->setOpenLinks(true);
    auto *capa = new QVBoxLayout(v);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(texto);
    v->resize(620, 480);
    Coloca_En_Pantalla(v, padre);
    return v;
}

class TeclaAyuda : public QObject {
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress) return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() != Qt::Key_F1) return false;
        // A key goes to the control that has the focus; taking it there keeps it from going on
        // to the windows around the control.
        auto *control = qobject_cast<QWidget *>(objeto);
        if (!control) return false;
        // F1 held down opens the help once; F1 in a message box (the one that says the help file
        // is missing among them) opens nothing: each would put another box over the first, and
        // Esc or Enter would seem not to close it.
        if (tecla->isAutoRepeat() || qobject_cast<QMessageBox *>(control->window())) return true;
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
    // A program that names no help file has none: F1 does nothing there.
    if (archivo().empty()) return nullptr;
    const QFileInfo info(QString::fromStdString(archivo()));
    if (!info.isFile()) {
        msgbox::show("No se encontró el archivo de ayuda:\n" + archivo(), msgbox::Exclamation | msgbox::OkOnly, "Ayuda");
        return nullptr;
    }
    // A help window stays usable beside a modal dialog only as a window of that dialog. F1 in the
    // help window itself keeps it where it is.
    QWidget *padre = msgbox::ventanaDeTrabajo();
    if (padre && ventana() && padre->window() == ventana()) padre = ventana()->parentWidget();
    if (ventana() && ventana()->parentWidget() != padre) {
        // The window of another one gives way to a new one at once: closing it only deletes it
        // later, and the topic shown in it meanwhile would vanish with it.
        QWidget *anterior = ventana();
        ventana() = nullptr;
        anterior->hide();
        anterior->deleteLater();
    }
    if (!ventana()) ventana() = Crea_Ventana(padre);
    auto *texto = static_cast<TextoAyuda *>(ventana()->findChild<QTextBrowser *>("txtAyuda"));
    QUrl url = Direccion(info);
    url.setFragment(Ancla(tema));
    texto->Muestra(url, Ancla(tema));
    if (!texto->documentTitle().isEmpty()) ventana()->setWindowTitle(texto->documentTitle());
    temaMostrado() = tema;
    ventana()->setProperty("tema", tema);
    ventana()->show();
    ventana()->raise();
    ventana()->activateWindow();
    return ventana();
}

QWidget *Ventana_Ayuda() { return ventana(); }
int Tema_Mostrado() { return ventana() ? temaMostrado() : -1; }

void Instala_Tecla_Ayuda() { Instala_Filtro_Aplicacion<TeclaAyuda>("vekt_tecla_ayuda"); }

} // namespace plataforma
