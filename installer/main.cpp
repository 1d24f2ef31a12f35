// vekt_par: installs the per-year parameter rows and upgrades the data of earlier versions.
#include "Instalador.h"
#include "MsgBox.h"

#include <filesystem>
#include <system_error>

int main()
{
    // The host starts the program without a terminal: on a desktop its boxes are shown by the
    // box helper installed beside it.
    std::error_code ec;
    const auto programa = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) msgbox::installHelperPresenter((programa.parent_path() / "vekt_caja").string());
    return installer::Main();
}
