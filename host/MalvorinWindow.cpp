// The stand-in host's window: one button per program, each started beside this one.
#include "MalvorinWindow.h"

#include "AyudaMalvorin.h"
#include "BaseCompartida.h"
#include "ConstanciaDialog.h"
#include "Database.h"
#include "Host.h"
#include "MsgBox.h"
#include "PrivateProfile.h"
#include "VisorAyuda.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {
constexpr const char *ProgramVekt = "Vekt";
constexpr const char *ProgramParametros = "vekt_par";
constexpr const char *ProgramConstancia = "9572Rep";
constexpr const char *Caption = "Brennix";
constexpr const char *ConstanciaCaption = "Constancia de presentación";
} // namespace

MalvorinWindow::MalvorinWindow(const QString &dir, const QString &programDir, QWidget *parent)
    : QMainWindow(parent), dir_(QDir(dir).absolutePath()), programDir_(programDir)
{
    setWindowTitle(Caption);
    // The host's windows have help of their own, not Vekt's.
    plataforma::Fija_Archivo_Ayuda(host::ArchivoAyudaMalvorin);
    setProperty(plataforma::Propiedad_Tema_Ayuda, host::TemaVentanaMalvorin);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *cmdVekt = addButton("cmdVekt", "Declaración de operaciones con terceros", ProgramVekt);
    auto *cmdVektPar = addButton("cmdVektPar", "Instalar parámetros", ProgramParametros);
    auto *cmd9572Rep = addButton("cmd9572Rep", ConstanciaCaption, ProgramConstancia);
    for (QPushButton *b : {cmdVekt, cmdVektPar, cmd9572Rep}) layout->addWidget(b);
    setCentralWidget(central);

    connect(cmdVekt, &QPushButton::clicked, this, &MalvorinWindow::cmdVekt_Click);
    connect(cmdVektPar, &QPushButton::clicked, this, &MalvorinWindow::cmdVektPar_Click);
    connect(cmd9572Rep, &QPushButton::clicked, this, &MalvorinWindow::cmd9572Rep_Click);
}

QPushButton *MalvorinWindow::addButton(const char *objectName, const QString &caption, const QString &program)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(objectName);
    // Enter on the focused button starts its program, as Space does.
    b->setAutoDefault(true);
    const QFileInfo exe(QDir(programDir_).filePath(program));
    b->setEnabled(exe.isFile() && exe.isExecutable());
    if (!b->isEnabled()) b->setToolTip(QString("No se encuentra %1 en %2").arg(program, programDir_));
    return b;
}

QString MalvorinWindow::settingsPath() const
{
    return QString::fromStdString(host::settingsFilePath(dir_.toStdString()));
}

QString MalvorinWindow::lineaComando9572Rep(const host::DeclarantYear &year)
{
    return QString::fromStdString(host::lineaComandoConstancia(year.tipDoc, year.docId, host::Formulario, year.periodo,
                                                               QDateTime::currentSecsSinceEpoch()));
}

MalvorinWindow::~MalvorinWindow()
{
    for (QProcess *p : findChildren<QProcess *>()) {
        p->disconnect(this);
        p->waitForFinished(-1);
    }
}

bool MalvorinWindow::readDeclarantYears(std::string &user, std::string &dbPath, std::vector<host::DeclarantYear> &years)
{
    const std::string ini = settingsPath().toStdString();
    std::string dbName;
    ini::getPrivateProfileString("Options", "DBPath", "", dbPath, 255, ini);
    ini::getPrivateProfileString("Options", "DBName", "", dbName, 255, ini);
    ini::getPrivateProfileString("Options", "SysUser", "", user, 255, ini);
    // Opened as the three programs open it: a file without the suite's tables (another program's
    // database) is refused with nothing written into it.
    const std::string archivo = dbPath + dbName;
    try {
        auto db = Abre_Base_Compartida(archivo);
        years = host::declarantYears(*db, user);
    } catch (const db::DbError &e) {
        const db::Causa causa = db::causaGeneral(e);
        const std::string texto =
            causa == db::Causa::Ninguna
                ? "No se pudieron leer los ejercicios registrados en la base de datos '" + archivo + "': " +
                      e.description() + " (error " + std::to_string(e.number()) + ")."
                : db::describeCausa(causa, archivo) + "\n" + db::aconsejaCausa(causa, "pida la constancia de nuevo");
        msgbox::show(texto, msgbox::Critical, Caption);
        return false;
    }
    return true;
}

// Each program runs in the demo folder and finds the settings file in the Windows directory;
// without one, the settings file stands in the demo folder itself.
void MalvorinWindow::prepareProgram(QProcess &p, const QString &program, const QStringList &arguments) const
{
    p.setProgram(QDir(programDir_).filePath(program));
    p.setArguments(arguments);
    p.setWorkingDirectory(dir_);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.value("WINDIR").isEmpty()) env.insert("WINDIR", dir_);
    p.setProcessEnvironment(env);
}

bool MalvorinWindow::startProgram(const QString &program, const QStringList &arguments)
{
    QProcess p;
    prepareProgram(p, program, arguments);
    if (p.startDetached()) return true;
    msgbox::show("No se pudo iniciar " + program.toStdString() + ".", msgbox::Critical, Caption);
    return false;
}

// 9572Rep runs as the host's child, so that its end is known; the window stays usable meanwhile
// (the generator may wait for another program's write).
void MalvorinWindow::startConstancia(const host::DeclarantYear &year, const std::string &dbPath)
{
    const QString linea = lineaComando9572Rep(year);
    auto *p = new QProcess(this);
    prepareProgram(*p, ProgramConstancia, {linea});
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(p, &QProcess::errorOccurred, this, [p](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        p->deleteLater();
        msgbox::show(std::string("No se pudo iniciar ") + ProgramConstancia + ".", msgbox::Critical, Caption);
    });
    // The proof's files are named by its identifier, the command line's positions 18 to 36.
    const std::string identificador = linea.mid(17, 19).toStdString();
    connect(p, &QProcess::finished, this, [p, year, dbPath, identificador](int codigo, QProcess::ExitStatus estado) {
        p->deleteLater();
        const std::string deQuien = year.docId + " " + year.name + ", ejercicio " + year.periodo;
        // A run stopped by a signal (killed, or failed on its own) showed nothing: the host says
        // that the proof was not made. A run that ends with its failure status has shown why.
        if (estado != QProcess::NormalExit) {
            msgbox::show("No se generó la constancia de presentación de " + deQuien + ": " + ProgramConstancia +
                             " se detuvo antes de terminar.\nVuelva a pedir la constancia.",
                         msgbox::Critical, ConstanciaCaption);
            return;
        }
        if (codigo != 0) return;
        msgbox::show("Se generó la constancia de presentación de " + deQuien + ".\nSu reporte es " + identificador +
                         ".PRN y su texto " + identificador +
                         ".TXT.\nSus archivos están en las carpetas RPT y TMP de la base de datos:\n" + dbPath +
                         "RPT\n" + dbPath + "TMP",
                     msgbox::Information, ConstanciaCaption);
    });
    p->start();
}

void MalvorinWindow::cmdVekt_Click() { startProgram(ProgramVekt, {}); }

void MalvorinWindow::cmdVektPar_Click() { startProgram(ProgramParametros, {}); }

// The proof is of the declarant and year the user chooses among those registered.
void MalvorinWindow::cmd9572Rep_Click()
{
    std::string user, dbPath;
    std::vector<host::DeclarantYear> years;
    if (!readDeclarantYears(user, dbPath, years)) return;
    if (years.empty()) {
        msgbox::show("El usuario " + user +
                         " no tiene ejercicios registrados.\nRegistre el ejercicio del declarante en la declaración de"
                         " operaciones con terceros y pida después la constancia.",
                     msgbox::Exclamation, Caption);
        return;
    }
    ConstanciaDialog dialog(years, this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen() < 0) return;
    startConstancia(years[static_cast<size_t>(dialog.chosen())], dbPath);
}
