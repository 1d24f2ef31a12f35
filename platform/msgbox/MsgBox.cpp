// The suite's one message-box function: a presenter shows it, a test script answers it.
#include "MsgBox.h"

#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace msgbox {

namespace {
// Built on first use and empty until setPresenter gives it a function, which is what show tests
// before calling it.
Presenter &presenter()
{
    static Presenter p;
    return p;
}
// A reference to the pointer, so Script's constructor and destructor can swap the active one in
// and out.
Script *&activeScript()
{
    static Script *s = nullptr;
    return s;
}
} // namespace

void setPresenter(Presenter p) { presenter() = std::move(p); }

int defaultAnswer(int style)
{
    // DefaultButton3 is tested before DefaultButton2. For example, YesNo | DefaultButton2 (4 |
    // 256) gives row 4, column 2: No.
    int which = (style & DefaultButton3) ? 3 : (style & DefaultButton2) ? 2 : 1;
    static const int answers[6][3] = {
        {OK, OK, OK}, {OK, Cancel, Cancel}, {Abort, Retry, Ignore},
        {Yes, No, Cancel}, {Yes, No, No}, {Retry, Cancel, Cancel},
    };
    int buttons = style & 0x0F;
    // The low four bits choose the button row; a value above 5 falls back to the OK-only row.
    if (buttons > 5) buttons = 0;
    return answers[buttons][which - 1];
}

// Nested Scripts stack, and the newest one answers. The previous one is restored only when Scripts
// are destroyed in the reverse order of their creation.
Script::Script() : previous_(activeScript()) { activeScript() = this; }
Script::~Script() { activeScript() = previous_; }

namespace {
int toStandardError(const std::string &text, int style, const std::string &title)
{
    std::cerr << title << "\n----\n" << text << "\n\n";
    std::cerr.flush();
    return defaultAnswer(style);
}

// An offscreen or minimal Qt platform means there is no display, even when DISPLAY is set.
bool displayAvailable()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) {
        const std::string p = platform;
        if (p.rfind("offscreen", 0) == 0 || p.rfind("minimal", 0) == 0) return false;
    }
    const char *x = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Runs the helper with the box and returns the pressed button, 0 when it could not show it.
int throughHelper(const std::string &helper, const std::string &text, int style, const std::string &title)
{
    const std::string styleText = std::to_string(style);
    // The helper's arguments are the style number, the title, then the text.
    std::vector<char *> args{const_cast<char *>(helper.c_str()), const_cast<char *>(styleText.c_str()),
                             const_cast<char *>(title.c_str()), const_cast<char *>(text.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn does not search PATH, so `helper` must be a path.
    if (posix_spawn(&pid, helper.c_str(), nullptr, nullptr, args.data(), environ) != 0) return 0;
    int status = 0;
    // The wait is retried when a signal interrupts it, so the helper's answer is not lost.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 0;
    if (!WIFEXITED(status)) return 0;
    const int answer = WEXITSTATUS(status);
    // Any exit code outside OK..No, 0 included, counts as not shown, and the caller then falls
    // back to standard error.
    return answer >= OK && answer <= No ? answer : 0;
}
} // namespace

void installHelperPresenter(const std::string &helper)
{
    setPresenter([helper](const std::string &text, int style, const std::string &title) {
        if (displayAvailable())
            if (int answer = throughHelper(helper, text, style, title)) return answer;
        return toStandardError(text, style, title);
    });
}

void installHelperBesideProgram(const std::string &helperName)
{
    std::error_code ec;
    const auto programa = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the program's path cannot be read, nothing is installed and the earlier presenter
    // stays.
    if (!ec) installHelperPresenter((programa.parent_path() / helperName).string());
}

void showUnhandledError(const std::string &program, int number, const std::string &text)
{
    show("Se ha producido el error '" + std::to_string(number) + "' en tiempo de ejecución:\n\n" + text,
         OkOnly | Critical, program);
}

int show(const std::string &text, int style, const std::string &title)
{
    if (Script *s = activeScript()) {
        Shown box{text, style, title, 0};
        // onShow_ runs before the answer is chosen, so it sees answer 0.
        if (s->onShow_) s->onShow_(box);
        box.answer = s->answers_.empty() ? defaultAnswer(style) : s->answers_.front();
        if (!s->answers_.empty()) s->answers_.pop_front();
        s->shown_.push_back(box);
        return box.answer;
    }
    if (presenter()) return presenter()(text, style, title);
    // No window system: the box goes to standard error and takes its default button.
    return toStandardError(text, style, title);
}

} // namespace msgbox
