// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ole2.h>
#include <uiautomationcore.h>
#include <windows.h>

// What the test's own uiautomationcore.dll tells the test beside it, looked up by name in the
// loaded library: a program that found them knows the stand-in was loaded, not Windows' own.
namespace uiastandin {

// The root provider last handed to UiaReturnRawElementProvider, or null; the stand-in keeps a
// reference to it.
using RootProvider = IRawElementProviderSimple *(*)();
// How many notifications were raised since the last forget(), and the text and processing of
// one of them.
using NotificationCount = int (*)();
using NotificationText = const wchar_t *(*)(int index);
using NotificationProcessingOf = int (*)(int index);
// How many other events (UiaRaiseAutomationEvent) were raised since the last forget().
using EventCount = int (*)();
using Forget = void (*)();

inline constexpr const char *rootProvider = "standinRootProvider";
inline constexpr const char *notificationCount = "standinNotificationCount";
inline constexpr const char *notificationText = "standinNotificationText";
inline constexpr const char *notificationProcessing = "standinNotificationProcessing";
inline constexpr const char *eventCount = "standinEventCount";
inline constexpr const char *forget = "standinForget";

} // namespace uiastandin
