// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tells what Windows itself knows of the clock's window, for the tests under Wine: waits until
// a visible top-level window captioned "Tirvalend" exists on the desktop named (Wine's virtual
// desktop the clock was started on) for at most the seconds given, then prints one fact a
// line: its styles, its client area's size and place on the screen; then waits, for as long
// again, until the program that owns the window ends, and prints its exit status. Exits 1 when
// no such window came, 2 when the program did not end.
// Usage: windowfacts DESKTOP SECONDS

#include <cstdio>
#include <cstdlib>
#include <windows.h>

namespace {

const wchar_t caption[] = L"Tirvalend";

// Windows looks for windows on the desktop of the thread that asks; the desktop may not be
// there yet either.
HWND findClock(const char *desktopName, DWORD seconds)
{
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(seconds) * 1000;
    bool joined = false;
    for (;;) {
        if (!joined) {
            HDESK desktop = OpenDesktopA(desktopName, 0, FALSE, GENERIC_ALL);
            joined = desktop != nullptr && SetThreadDesktop(desktop);
        }
        HWND window = joined ? FindWindowW(nullptr, caption) : nullptr;
        if (window != nullptr && IsWindowVisible(window))
            return window;
        if (GetTickCount64() >= deadline)
            return nullptr;
        // Asking again is all a program outside the clock's can do; each ask is the server's.
        Sleep(50);
    }
}

void printStyles(HWND window)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const auto has = [style](LONG_PTR bits) {
        return (style & bits) == bits ? 1 : 0;
    };
    std::printf("caption_bar %d\nsystem_menu %d\nminimise_box %d\nmaximise_box %d\n"
                "sizing_border %d\n",
                has(WS_CAPTION), has(WS_SYSMENU), has(WS_MINIMIZEBOX), has(WS_MAXIMIZEBOX),
                has(WS_THICKFRAME));
}

void printClientArea(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("client_size %ldx%ld\nclient_origin %ld %ld\n", client.right, client.bottom,
                origin.x, origin.y);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: windowfacts DESKTOP SECONDS\n");
        return 1;
    }
    const DWORD seconds = DWORD(std::strtoul(argv[2], nullptr, 10));
    HWND window = findClock(argv[1], seconds);
    if (window == nullptr) {
        std::fprintf(stderr, "windowfacts: no visible window captioned Tirvalend on %s\n", argv[1]);
        return 1;
    }
    printStyles(window);
    printClientArea(window);
    std::fflush(stdout);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    DWORD status = 0;
    if (process == nullptr || WaitForSingleObject(process, seconds * 1000) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process, &status)) {
        std::fprintf(stderr, "windowfacts: the clock did not end\n");
        return 2;
    }
    std::printf("exit_status %lu\n", status);
    return 0;
}
