// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemawake.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>

namespace {

// Windows: the thread's execution state asks for the display and the system to stay on, and
// while held the window turns the screen saver away when Windows asks to start it. The state
// belongs to the thread that set it and goes with the process.
class WindowsAwake final : public SystemAwake, public QAbstractNativeEventFilter
{
public:
    WindowsAwake()
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->installNativeEventFilter(this);
    }

    ~WindowsAwake() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    void hold() override
    {
        m_held = true;
        SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
    }

    void release() override
    {
        m_held = false;
        SetThreadExecutionState(ES_CONTINUOUS);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        if (!m_held || eventType != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        // The low four bits of a system command are Windows' own.
        if (msg->message != WM_SYSCOMMAND || (msg->wParam & 0xFFF0) != SC_SCREENSAVE)
            return false;
        *result = 0;
        return true;
    }

private:
    bool m_held = false;
};

} // namespace

std::unique_ptr<SystemAwake> SystemAwake::forThisSystem()
{
    return std::make_unique<WindowsAwake>();
}
