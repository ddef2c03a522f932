// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <utility>

// The bookkeeping of a hold that a service grants by an asynchronous reply (a cookie, a file
// descriptor): at most one request under way, and a grant that arrives after the hold was let
// go is handed straight back, so that nothing stays held for a game that has stopped.
template <typename Grant> class PendingHold
{
public:
    // The hold is wanted. True when a request has to be sent now; false while one is under way
    // or the grant is already held.
    bool want()
    {
        m_wanted = true;
        if (m_asking || m_grant)
            return false;
        m_asking = true;
        return true;
    }

    // The hold is no longer wanted. Returns the grant to hand back now, if one is held.
    std::optional<Grant> letGo()
    {
        m_wanted = false;
        return std::exchange(m_grant, std::nullopt);
    }

    // The service granted the request. Returns the grant to hand back at once when the hold
    // was let go meanwhile; otherwise keeps it.
    std::optional<Grant> granted(Grant grant)
    {
        m_asking = false;
        if (!m_wanted)
            return grant;
        m_grant = std::move(grant);
        return std::nullopt;
    }

    // The service refused or did not answer: nothing is held, and nothing is asked again until
    // the hold is let go and wanted anew.
    void refused() { m_asking = false; }

    bool holds() const { return m_grant.has_value(); }

private:
    std::optional<Grant> m_grant;
    bool m_wanted = false;
    bool m_asking = false;
};
