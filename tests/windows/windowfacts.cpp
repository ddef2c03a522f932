// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tells what Windows itself knows of the clock's window, for the tests under Wine: waits until
// a visible top-level window captioned "Tirvalend" exists (for at most the seconds given), then
// prints one fact a line: its styles, its client area's size and place on the screen, the
// entries of its system menu; then waits, for as long again, until the program that owns the
// window ends, and prints its exit status. Exits 1 when no such window came, 2 when the
// program did not end.
// Usage: windowfacts SECONDS

#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>

namespace {

const wchar_t caption[] = L"Tirvalend";

HWND findClock(DWORD seconds)
{
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(seconds) * 1000;
    for (;;) {
        HWND window = FindWindowW(nullptr, caption);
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

// The system menu's commands by name, separators left out.
void printSystemMenu(HWND window)
{
    const HMENU menu = GetSystemMenu(window, FALSE);
    std::string names;
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        const UINT id = GetMenuItemID(menu, i);
        const char *name = id == SC_RESTORE    ? "restore"
                           : id == SC_MOVE     ? "move"
                           : id == SC_SIZE     ? "size"
                           : id == SC_MINIMIZE ? "minimise"
                           : id == SC_MAXIMIZE ? "maximise"
                           : id == SC_CLOSE    ? "close"
                           : id == 0           ? nullptr
                                               : "other";
        if (name == nullptr)
            continue;
        names += names.empty() ? "" : ",";
        names += name;
    }
    std::printf("system_menu_entries %s\n", names.c_str());
}

} // namespace

int main(int argc, char *argv[])
{
    const DWORD seconds = argc > 1 ? DWORD(std::strtoul(argv[1], nullptr, 10)) : 30;
    HWND window = findClock(seconds);
    if (window == nullptr) {
        std::fprintf(stderr, "windowfacts: no visible window captioned Tirvalend\n");
        return 1;
    }
    printStyles(window);
    printClientArea(window);
    printSystemMenu(window);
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
