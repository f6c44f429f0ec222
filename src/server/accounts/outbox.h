#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "server/store/log_file.h"
#include "server/store/private_files.h"

namespace quorvex::server {

class Context;

struct Mail {
    /// One word, for the file's name.
    std::string kind;
    std::string from;
    std::string to;
    std::string subject;
    std::string body;
};

/// The outbox holds at most this many files, or about this many bytes, until somebody empties it.
/// The mails that wait to be written count too.
inline constexpr int kMostMails = 2000;
inline constexpr std::uintmax_t kMostMailBytes = 32 << 20;

/// The server's stand-in for sending mail: each mail becomes a file in `outbox/`.
///
/// A mail is recorded in the database by its command's own work, so that it is kept or undone with
/// the change that it reports. Once that change is on the disk, the file is written under the name
/// that its record holds, the folder is synced, and only then is the record deleted. A record that
/// a crash, a failed flush or a failed write leaves behind is written with the next mail, or at the
/// next start: a second write of the same record finds its file there and does no harm.
class Outbox {
public:
    explicit Outbox(Context& context);

    /// Whether the outbox has room for another mail. If not, the refusal of `refused` ("a
    /// registration") is logged with why, and the first refusal of each spell of a full outbox
    /// is said on the standard error too: whoever runs the server must empty it.
    bool HasRoomFor(std::string_view refused);

    /// Only inside a command's work. Throws if the outbox is full (ask `HasRoomFor` first) or its
    /// folder cannot be used: then the command fails, rather than promise a mail that cannot come.
    /// The first mail of a spell of them that cannot be written is said on the standard error too.
    void Post(const Mail& mail);

    /// At start, before the first command: writes every mail that is still recorded, and clears
    /// away what writes that a crash cut short left. An outbox that cannot be used is said on the
    /// standard error instead, and the mails wait for it to be mended.
    void SendRecorded();

    /// Seals the records, so that the database never holds what a mail says: a temporary password,
    /// for one. It is kept beside the database, in `mail.key`.
    using MailKey = std::array<std::uint8_t, 32>;

private:
    bool HasRoom();
    /// Read from its file, which is made the first time.
    const MailKey& Key();
    /// Writes the mails whose changes are known to be on the disk, and forgets their records.
    void SendDue();
    /// Removes what a write cut short left, of the names that this server gives its mails.
    void RemoveStaleUnfinished(const Folder& folder);

    Context& context_;
    std::optional<MailKey> key_;
    /// The records whose changes are on the disk and whose files have not yet been written.
    std::set<std::int64_t> due_;
    /// While the outbox is full when asked.
    AlertSpell full_;
    /// While mails cannot be written, as when the outbox cannot be used.
    AlertSpell unwritable_;
};

}  // namespace quorvex::server
