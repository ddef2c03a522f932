// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bench {

// What a start-up probe prints once its first window is painted and shown: the time of the
// monotonic clock, in nanoseconds. The probes print it, the footprint tool reads it back.
constexpr const char *firstFrameReport = "first-frame %lld\n";

} // namespace bench
