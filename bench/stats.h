// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// Small helpers the benchmark's reports share.
namespace bench {

// The q-quantile (0..1) by the nearest-rank method; 0 for no values.
inline double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

inline double median(const std::vector<double> &values)
{
    return quantile(values, 0.5);
}

inline std::string format(const char *pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// ours / reference; a dash where the reference is zero or the signs make a ratio meaningless.
inline std::string ratio(double ours, double reference)
{
    if (reference == 0 || (ours < 0) != (reference < 0))
        return "—";
    return format("%.2f", ours / reference);
}

} // namespace bench
