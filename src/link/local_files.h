#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace quorvex {

/// Whole files in one of the device's folders. Every failure is a fault.
class cFile {
public:
    /// 1 the private storage folder, 2 the application's folder, 3 documents, 4 the user's home.
    void SetType(int nOpenType);

    bool Exists(std::string_view szFN) const;
    std::optional<Bytes> ReadBytes(std::string_view szFN) const;
    /// Empty on failure.
    std::string ReadString(std::string_view szFN) const;
    /// Atomic: on failure the file is as it was.
    void WriteBytes(std::string_view szFN, ByteView acBytes) const;
    void Delete(std::string_view szFN) const;

private:
    platform::FileRoot g_nOpenType = platform::FileRoot::Storage;
};

/// Tells a developer's machine by its storage folder, for the automatic login.
namespace cFile_Path {

/// Only the first path counts.
void Set(std::string_view szPath);
/// The login, and password, that the settings give for this machine; empty if they give none.
std::string Login();

}  // namespace cFile_Path

/// The checked and masked files in which the game keeps its few records between runs.
namespace cLS {

void Write(int nVersion, std::string_view szFN, ByteView acLS);
/// Nothing if the record is absent or of another version; a damaged one is a fault as well.
std::optional<Bytes> Get(int nVersion, std::string_view szFN);
/// Harmless if the record is absent.
void Delete(std::string_view szFN);

// For a record that the game can do without: a failure to write or delete it is no fault but
// false, and a damaged one reads as absent.
bool WriteQuietly(int nVersion, std::string_view szFN, ByteView acLS);
std::optional<Bytes> GetQuietly(int nVersion, std::string_view szFN);
bool DeleteQuietly(std::string_view szFN);

}  // namespace cLS

}  // namespace quorvex
