/*
 * Keeps the address as one text and splits it on demand, so a malformed one shows only when
 * `Address` is called.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/text.h"

namespace velkor {

/// The setting that says where the metagame server is.
struct AddressProvider {
    struct HostAndPort {
        std::string host;
        int port = 0;
    };

    std::string production;  ///< "host:port"

    const std::string& FullAddress() const { return production; }

    /// Throws `FormatError`.
    HostAndPort Address() const {
        const auto pieces = Text::Split(production, ':');
        // "localhost:8080" gives port 8080. No colon makes one piece and a second colon makes
        // three, and both throw.
        const auto port = pieces.size() == 2 ? Text::Parse<uint16_t>(pieces[1]) : std::nullopt;
        if (!port) throw FormatError("'" + production + "' is not of the form host:port");
        return {pieces[0], *port};
    }

    void Fields(auto& field) { field("production", production); }
};

}  // namespace velkor
