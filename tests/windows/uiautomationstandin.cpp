// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A stand-in for Windows' UI Automation core, built as uiautomationcore.dll beside one test
// program and never shipped: Wine's own keeps no record of what a program raises, and asks
// for no provider unless a client is there. This one answers that a client listens, keeps the
// root provider Qt hands over, and records each notification and event Qt raises, for the test
// to read through the functions named in uiautomationstandin.h.

#include "uiautomationstandin.h"

#include <string>
#include <vector>

namespace {

struct Notification
{
    std::wstring text;
    int processing;
};

IRawElementProviderSimple *root = nullptr;
std::vector<Notification> notifications;
int events = 0;

} // namespace

extern "C" {

LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM,
                                           IRawElementProviderSimple *provider)
{
    if (provider)
        provider->AddRef();
    if (root)
        root->Release();
    root = provider;
    return 0;
}

HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple **provider)
{
    if (provider)
        *provider = nullptr;
    return E_NOTIMPL;
}

BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple *, int)
{
    ++events;
    return S_OK;
}

HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple *, int, VARIANT,
                                                      VARIANT)
{
    return S_OK;
}

HRESULT WINAPI UiaRaiseStructureChangedEvent(IRawElementProviderSimple *, int, int *, int)
{
    return S_OK;
}

HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple *, int, int processing,
                                         BSTR text, BSTR)
{
    notifications.push_back(
        {text ? std::wstring(text, SysStringLen(text)) : std::wstring(), processing});
    return S_OK;
}

HRESULT WINAPI UiaDisconnectProvider(IRawElementProviderSimple *)
{
    return S_OK;
}

HRESULT WINAPI UiaDisconnectAllProviders()
{
    return S_OK;
}

IRawElementProviderSimple *standinRootProvider()
{
    return root;
}

int standinNotificationCount()
{
    return static_cast<int>(notifications.size());
}

const wchar_t *standinNotificationText(int index)
{
    return index >= 0 && index < standinNotificationCount() ? notifications[index].text.c_str()
                                                            : nullptr;
}

int standinNotificationProcessing(int index)
{
    return index >= 0 && index < standinNotificationCount() ? notifications[index].processing : -1;
}

int standinEventCount()
{
    return events;
}

void standinForget()
{
    notifications.clear();
    events = 0;
}

} // extern "C"
