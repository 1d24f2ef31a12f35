// Holds the thread of the reads made away from the window at one of its test hooks.
#pragma once

#include "LecturaAparte.h"

#include <condition_variable>
#include <functional>
#include <mutex>

// Holds the reading thread the first time it reaches `gancho` until Suelta, counting the times it
// reached it: before a read starts (the default), or after a read handed over a part, before it
// goes on (LecturaAparte::Tras_Adelanto). Let go and unhooked when it ends.
class RetencionLectura {
public:
    explicit RetencionLectura(std::function<void()> &gancho = LecturaAparte::Antes_De_Leer) : gancho_(gancho)
    {
        gancho_ = [this] {
            std::unique_lock<std::mutex> cierre(m_);
            if (lecturas_++ == 0) suelta_.wait(cierre, [this] { return soltada_; });
        };
    }
    ~RetencionLectura()
    {
        Suelta();
        gancho_ = {};
    }
    RetencionLectura(const RetencionLectura &) = delete;
    RetencionLectura &operator=(const RetencionLectura &) = delete;

    void Suelta()
    {
        {
            std::lock_guard<std::mutex> cierre(m_);
            soltada_ = true;
        }
        suelta_.notify_all();
    }
    // How many times the thread reached the hook.
    int Lecturas()
    {
        std::lock_guard<std::mutex> cierre(m_);
        return lecturas_;
    }

private:
    std::function<void()> &gancho_;
    std::mutex m_;
    std::condition_variable suelta_;
    bool soltada_ = false;
    int lecturas_ = 0;
};
