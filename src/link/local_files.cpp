/*
 * Reads and writes whole files under a chosen root, and builds on that a format for small records,
 * masked and checked, with the build in the file name. `cLS::Write` has `Encrypt` lay out, check
 * and then mask the bytes; `cLS::Get` has `Decrypt` take the mask off and test them in turn. The
 * quiet functions share the format but call the platform directly, past `cFile` and its fault
 * reports. `cFile::Exists` also tells `cFile_Path` the path from which `Login` recognises a
 * developer's machine.
 */
#include "link/local_files.h"

#include <algorithm>
#include <array>

#include "foundation/build.h"
#include "foundation/fault.h"
#include "foundation/settings.h"
#include "platform/services.h"

namespace quorvex {

void cFile::SetType(int nOpenType) {
    using enum platform::FileRoot;
    // The order gives the numbers their meaning: 1 is index 0, `Storage`, and 3 is index 2,
    // `Documents`. A new root belongs at the end.
    constexpr std::array kRoots{Storage, Application, Documents, User};
    if (nOpenType >= 1 && nOpenType <= std::ssize(kRoots)) {
        g_nOpenType = kRoots.at(nOpenType - 1);
    } else {
        g_nOpenType = Storage;
        cF::UN("cFile", "SetType", 10, nOpenType);
    }
}

bool cFile::Exists(std::string_view szFN) const {
    const platform::Files& files = platform::GetFiles();
    // The answer does not need this step; it is how `cFile_Path` learns a path. The first one is
    // kept whatever its root, so the first call should concern the storage folder.
    cFile_Path::Set(files.Path(g_nOpenType, szFN));
    return files.Exists(g_nOpenType, szFN);
}

std::optional<Bytes> cFile::ReadBytes(std::string_view szFN) const {
    std::optional<Bytes> bytes = platform::GetFiles().Read(g_nOpenType, szFN);
    if (!bytes) {
        cF::Error("cFile", "ReadAll", 10, "Cannot read " + std::string(szFN));
    }
    return bytes;
}

std::string cFile::ReadString(std::string_view szFN) const {
    // An unreadable file and an empty one both give "", but only the first has been reported, by
    // `ReadBytes`.
    const Bytes bytes = ReadBytes(szFN).value_or(Bytes{});
    return {bytes.begin(), bytes.end()};
}

void cFile::WriteBytes(std::string_view szFN, ByteView acBytes) const {
    if (!platform::GetFiles().Write(g_nOpenType, szFN, acBytes)) {
        cF::Error("cFile", "WriteBytes", 10, "Cannot write " + std::string(szFN));
    }
}

void cFile::Delete(std::string_view szFN) const {
    if (!platform::GetFiles().Remove(g_nOpenType, szFN)) {
        cF::Error("cFile", "Delete", 10, "(" + std::string(szFN) + ") Cannot delete the file");
    }
}

namespace cFile_Path {
namespace {

constexpr std::size_t kComparedLength = 36;

std::optional<std::string> storagePath;

}  // namespace

void Set(std::string_view szPath) {
    if (!storagePath) {
        storagePath = szPath.substr(0, kComparedLength);
    }
}

std::string Login() {
    for (const settings::DeveloperLogin& developer : settings::kDeveloperLogins) {
        // Both sides are cut to 36 characters, so differences further along the path do not
        // matter. While no path is set, the comparison is false for each entry and the default is
        // returned.
        if (storagePath == developer.storagePath.substr(0, kComparedLength)) {
            return std::string(developer.login);
        }
    }
    return settings::kDefaultDeveloperLogin;
}

}  // namespace cFile_Path

namespace cLS {
namespace {

constexpr std::string_view CN = "cLS";

// A file is the signature, the version, a 16-bit length, the payload and the check; then all of it
// is masked.
using Lanes = std::array<std::uint8_t, 4>;

constexpr Lanes kSignature{'Q', 'x', 'L', 'S'};
// A change to the mask or the signature makes the records already on a device unreadable.
constexpr Lanes kMask{0xA7, 0x3C, 0xD2, 0x69};
constexpr std::size_t kLanes = Lanes{}.size();
constexpr std::size_t kVersionOffset = kSignature.size();
// One byte of version and two of length follow the signature, so the payload starts at 4 + 3 = 7
// and the shortest file, with no payload, has 7 + 4 = 11 bytes.
constexpr std::size_t kPayloadOffset = kVersionOffset + 3;
constexpr std::size_t kEmptyFileLength = kPayloadOffset + kLanes;

// The ending keeps the records of different builds apart in one folder: `LS_User` is `LS_User.dev`
// in build 0 and `LS_User.live` in build 1.
std::string FileName(std::string_view record) {
    const std::string name(record);
    switch (cBuild::BUILD) {
    case 0:
        return name + ".dev";
    case 1:
        return name + ".live";
    default:
        cF::UN(CN, "FileName", 10, cBuild::BUILD);
        return name + ".unhandled" + std::to_string(cBuild::BUILD);
    }
}

// Each byte is XORed into the lane given by its offset modulo 4. The bytes 1, 2, 3, 4, 5 give the
// lanes 4, 2, 3, 4, since the fifth falls on the first (1 ^ 5 = 4).
Lanes Check(ByteView bytes) {
    Lanes lanes{};
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        lanes.at(offset % kLanes) ^= bytes[offset];
    }
    return lanes;
}

/// Its own inverse.
void Mask(Bytes& bytes) {
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        bytes[offset] ^= kMask.at(offset % kLanes);
    }
}

/// With `quiet`, damage is no fault.
std::optional<Bytes> Decrypt(int version, Bytes bytes, bool quiet = false) {
    constexpr std::string_view F = "Decrypt";
    Mask(bytes);
    const ByteView file = bytes;
    // The size test guards the index after it. The version is compared before the check, so that a
    // record of another version reads as absent and not as damaged.
    if (file.size() < kEmptyFileLength || file[kVersionOffset] != version) {
        return std::nullopt;
    }
    const ByteView checked = file.first(file.size() - kLanes);
    if (!std::ranges::equal(Check(checked), file.last(kLanes))) {
        if (!quiet) {
            cF::Error(CN, F, 10, "CRC mismatch");
        }
        return std::nullopt;
    }
    if (!std::ranges::equal(kSignature, file.first(kSignature.size()))) {
        if (!quiet) {
            cF::Error(CN, F, 11, "Header mismatch");
        }
        return std::nullopt;
    }
    // `checked` only views the local `bytes`, so the payload has to be copied out.
    return ToBytes(checked.subspan(kPayloadOffset));
}

/// Nothing for a payload that the 16-bit length cannot hold.
std::optional<Bytes> Encrypt(int version, ByteView payload) {
    // A payload of 65535 bytes still fits; one of 65536 is refused, since its length would not go
    // into two bytes.
    if (payload.size() > 0xFFFF) {
        return std::nullopt;
    }
    Bytes bytes(kSignature.begin(), kSignature.end());
    bytes.push_back(static_cast<std::uint8_t>(version));
    AppendNumber(bytes, std::ssize(payload), 2);
    AppendBytes(bytes, payload);
    // The check is computed before it is appended, so it covers the signature, version, length and
    // payload but not itself. The mask comes last and covers the check too, which is why `Decrypt`
    // begins by unmasking.
    AppendBytes(bytes, Check(bytes));
    Mask(bytes);
    return bytes;
}

}  // namespace

void Write(int nVersion, std::string_view szFN, ByteView acLS) {
    if (const std::optional<Bytes> bytes = Encrypt(nVersion, acLS)) {
        cFile().WriteBytes(FileName(szFN), *bytes);
    } else {
        cF::Error(CN, "Write", 10, "(" + std::string(szFN) + ") The record is too long");
    }
}

std::optional<Bytes> Get(int nVersion, std::string_view szFN) {
    const cFile file;
    const std::string name = FileName(szFN);
    // Asks first because `ReadBytes` reports a missing file as a fault, and a record not yet
    // written is none.
    std::optional<Bytes> bytes = file.Exists(name) ? file.ReadBytes(name) : std::nullopt;
    return bytes ? Decrypt(nVersion, std::move(*bytes)) : std::nullopt;
}

void Delete(std::string_view szFN) {
    cFile().Delete(FileName(szFN));
}

bool WriteQuietly(int nVersion, std::string_view szFN, ByteView acLS) {
    const std::optional<Bytes> bytes = Encrypt(nVersion, acLS);
    // A payload that is too long and a failed write both give false; in the first case no file is
    // touched.
    return bytes && platform::GetFiles().Write(platform::FileRoot::Storage, FileName(szFN), *bytes);
}

std::optional<Bytes> GetQuietly(int nVersion, std::string_view szFN) {
    std::optional<Bytes> bytes =
        platform::GetFiles().Read(platform::FileRoot::Storage, FileName(szFN));
    // No `Exists` is needed here, because a failed read simply counts as absent. For that reason
    // this path does not pass a path to `cFile_Path`.
    return bytes ? Decrypt(nVersion, std::move(*bytes), /*quiet=*/true) : std::nullopt;
}

bool DeleteQuietly(std::string_view szFN) {
    return platform::GetFiles().Remove(platform::FileRoot::Storage, FileName(szFN));
}

}  // namespace cLS

}  // namespace quorvex
