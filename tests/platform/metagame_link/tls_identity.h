#pragma once

#include <filesystem>
#include <string>

namespace velkor {

/// Writes a new key and its self-signed certificate for the host into one PEM file, which serves as both the
/// server's identity and the client's trust.
std::filesystem::path WriteIdentity(const std::filesystem::path& file, const std::string& host);

}  // namespace velkor
