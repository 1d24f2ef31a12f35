// The host's set-up work: a new shared database, the settings file, the demo folder.
#include "Host.h"

#include "Database.h"
#include "PrivateProfile.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <stdexcept>

namespace fs = std::filesystem;

namespace host {

namespace {

// The workgroup's default account, which the programs read from the settings file.
constexpr const char *DemoWorkgroupUser = "vektdemo";
constexpr const char *DemoWorkgroupPassword = "brx2demo";

// An empty folder becomes "/". For example, "/srv/demo" becomes "/srv/demo/".
std::string withSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string environment(const char *name)
{
    // An unset variable and an empty one both give "".
    const char *v = std::getenv(name);
    return v ? v : "";
}

std::string runningProgramDir()
{
    std::error_code ec;
    // /proc/self/exe is Linux's link to the running executable. When it cannot be read the result
    // is "", and runInstaller then does nothing.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// The parameter installer, started as the host does after creating the database: in the demo
// folder, with the settings file's folder as its Windows directory. A run that fails (it refused
// the database, say, and told why) leaves the demo unprepared: init fails with it.
void runInstaller(const std::string &programDir, const std::string &dir, const std::string &iniPath)
{
    const fs::path installer = fs::path(programDir) / "vekt_par";
    std::error_code ec;
    // A missing installer is no error: the demo is left without it.
    if (programDir.empty() || !fs::is_regular_file(installer, ec)) return;

    QProcess p;
    p.setProgram(QString::fromStdString(installer.string()));
    p.setWorkingDirectory(QString::fromStdString(dir));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // WINDIR points at the settings file's folder so that the installer finds the same file
    // settingsFilePath chose.
    env.insert("WINDIR", QString::fromStdString(fs::path(iniPath).parent_path().string()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start();
    // 300000 ms is five minutes. A failed start, a timeout or a crash throws.
    if (!p.waitForStarted() || !p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("vekt_par no terminó correctamente: " + p.errorString().toStdString());
    // The installer ran to its end but reported failure through a nonzero exit code.
    if (p.exitCode() != 0)
        throw std::runtime_error("vekt_par no pudo preparar la base de datos " + dir + DatabaseFileName +
                                 " (terminó con el estado " + std::to_string(p.exitCode()) + ").");
}

} // namespace

void createDatabase(const std::string &path)
{
    auto db = db::Database::create(path);
    try {
        createSchema(*db);
        seedHostRows(*db);
    } catch (...) {
        // A half-built file would be refused by the next attempt: take it away.
        db->close();
        std::error_code ec;
        // The error_code form keeps a failed removal from replacing the exception, and throw
        // passes the original one on.
        fs::remove(path, ec);
        throw;
    }
}

std::string settingsFilePath(const std::string &programDir)
{
    const std::string windir = environment("WINDIR");
    // When WINDIR is set, the settings file goes in that folder rather than in programDir. For
    // example, WINDIR "/etc/vk" gives "/etc/vk/" followed by SettingsFileName.
    return withSlash(windir.empty() ? programDir : windir) + SettingsFileName;
}

bool writeSettings(const std::string &iniPath, const std::string &dir, const std::string &user)
{
    const std::string d = withSlash(dir);
    const std::pair<const char *, std::string> keys[] = {
        {"SysPath", d},
        {"DBPath", d},
        {"DBName", DatabaseFileName},
        {"SysUser", user},
        {"WorkgroupUser", DemoWorkgroupUser},
        {"WorkgroupPassword", DemoWorkgroupPassword},
    };
    // The writes stop at the first failed key, and the keys already written stay in the file.
    for (const auto &[key, value] : keys)
        if (!ini::writePrivateProfileString("Options", key, value, iniPath)) return false;
    return true;
}

extern const char *const HelpFileText;
extern const char *const TxtLeeText;
extern const char *const DbfLeeText;

bool installHelp(const std::string &programDir)
{
    const std::pair<const char *, const char *> files[] = {
        {HelpFileName, HelpFileText}, {TxtLayoutFileName, TxtLeeText}, {DbfLayoutFileName, DbfLeeText}};
    for (const auto &[name, text] : files) {
        // initDemo passes the demo folder here, whose 9572 subfolder it has already made. Each
        // file is overwritten on every run.
        std::ofstream out(withSlash(programDir) + "9572/" + name, std::ios::binary | std::ios::trunc);
        out << text;
        // flush also fails when the file could not be opened, since the stream is already in a
        // failed state.
        if (!out.flush()) return false;
    }
    return true;
}

void initDemo(const std::string &dirArg, const std::string &programDir)
{
    // An absolute, normalized folder makes the paths written into the settings and the messages
    // complete: "demo/../x" becomes the current directory's "x/".
    const std::string dir = withSlash(fs::absolute(dirArg).lexically_normal().string());
    // The empty name creates the demo folder itself.
    for (const char *sub : {"", "RPT", "TMP", "9572"}) {
        std::error_code ec;
        fs::create_directories(fs::path(dir) / sub, ec);
        if (ec) throw std::runtime_error("No se pudo crear la carpeta " + dir + sub + ": " + ec.message());
    }

    if (!installHelp(dir)) throw std::runtime_error("No se pudieron escribir los archivos de ayuda en " + dir + "9572");

    // An existing database is the user's data: it stays as it is.
    const std::string dbPath = dir + DatabaseFileName;
    // The host's rentas rules are seeded only into a database created here.
    if (!fs::exists(dbPath)) {
        createDatabase(dbPath);
        auto db = db::Database::open(dbPath);
        seedRentasRules(*db);
    }

    const std::string iniPath = settingsFilePath(dir);
    if (!writeSettings(iniPath, dir, "DEMO"))
        throw std::runtime_error("No se pudo escribir el archivo de configuración " + iniPath);

    // The settings are written first because the installer reads them.
    runInstaller(programDir.empty() ? runningProgramDir() : programDir, dir, iniPath);
}

std::string lineaComandoConstancia(int tipDoc, const std::string &docId, const std::string &formulario,
                                   const std::string &ejercicio, long long solicitud)
{
    // resize pads with blanks or cuts to the width: ("AB", 4) gives "AB  ".
    auto field = [](std::string s, size_t width) {
        s.resize(width, ' ');
        return s;
    };
    char tipo[8], numero[24];
    std::snprintf(tipo, sizeof tipo, "%02d", tipDoc % 100);
    // The type keeps two digits (6 gives "06") and the request eleven (42 gives "00000000042"), so
    // the line is 2 + 15 + 4 + 4 + 11 = 36 characters.
    std::snprintf(numero, sizeof numero, "%011lld", solicitud % 100000000000LL);
    return tipo + field(docId, 15) + field(formulario, 4) + field(ejercicio, 4) + numero;
}

} // namespace host
