// The stand-in host's window: one button per program, each started beside this one.
#include "MalvorinWindow.h"

#include "ConstanciaDialog.h"
#include "Database.h"
#include "Host.h"
#include "MsgBox.h"
#include "PrivateProfile.h"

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
} // namespace

MalvorinWindow::MalvorinWindow(const QString &dir, const QString &programDir, QWidget *parent)
    : QMainWindow(parent), dir_(QDir(dir).absolutePath()), programDir_(programDir)
{
    setWindowTitle(Caption);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *cmdVekt = addButton("cmdVekt", "Declaración de operaciones con terceros", ProgramVekt);
    auto *cmdVektPar = addButton("cmdVektPar", "Instalar parámetros", ProgramParametros);
    auto *cmd9572Rep = addButton("cmd9572Rep", "Constancia de presentación", ProgramConstancia);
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

bool MalvorinWindow::readDeclarantYears(std::string &user, std::vector<host::DeclarantYear> &years)
{
    const std::string ini = settingsPath().toStdString();
    std::string dbPath, dbName;
    ini::getPrivateProfileString("Options", "DBPath", "", dbPath, 255, ini);
    ini::getPrivateProfileString("Options", "DBName", "", dbName, 255, ini);
    ini::getPrivateProfileString("Options", "SysUser", "", user, 255, ini);
    try {
        auto db = db::Database::open(dbPath + dbName);
        years = host::declarantYears(*db, user);
    } catch (const db::DbError &e) {
        msgbox::show("No se pudo leer la base de datos " + dbPath + dbName + ":\n" + e.what(), msgbox::Critical,
                     Caption);
        return false;
    }
    return true;
}

// Each program runs in the demo folder and finds the settings file in the Windows directory;
// without one, the settings file stands in the demo folder itself.
bool MalvorinWindow::startProgram(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProgram(QDir(programDir_).filePath(program));
    p.setArguments(arguments);
    p.setWorkingDirectory(dir_);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.value("WINDIR").isEmpty()) env.insert("WINDIR", dir_);
    p.setProcessEnvironment(env);
    if (p.startDetached()) return true;
    msgbox::show("No se pudo iniciar " + program.toStdString() + ".", msgbox::Critical, Caption);
    return false;
}

void MalvorinWindow::cmdVekt_Click() { startProgram(ProgramVekt, {}); }

void MalvorinWindow::cmdVektPar_Click() { startProgram(ProgramParametros, {}); }

// The proof is of the declarant and year the user chooses among those registered.
void MalvorinWindow::cmd9572Rep_Click()
{
    std::string user;
    std::vector<host::DeclarantYear> years;
    if (!readDeclarantYears(user, years)) return;
    if (years.empty()) {
        msgbox::show("El usuario " + user +
                         " no tiene ejercicios registrados.\nRegistre el ejercicio del declarante en la declaración de"
                         " operaciones con terceros y pida después la constancia.",
                     msgbox::Exclamation, Caption);
        return;
    }
    ConstanciaDialog dialog(years, this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen() < 0) return;
    startProgram(ProgramConstancia, {lineaComando9572Rep(years[static_cast<size_t>(dialog.chosen())])});
}
