#include "server/accounts/outbox.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <sodium.h>

#include "server/command/context.h"
#include "server/store/private_files.h"

namespace quorvex::server {

namespace {

/// Keeps line breaks, of whichever convention, and escapes the other control characters.
std::string BodyText(const std::string& body) {
    std::string text;
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream pieces(line);
        std::string piece;
        std::getline(pieces, piece, '\r');
        do {
            text += EscapeControls(piece) + '\n';
        } while (std::getline(pieces, piece, '\r'));
    }
    return text;
}

std::string Header(const char* name, const std::string& value) {
    return name + (": " + EscapeControls(value)) + '\n';
}

constexpr std::string_view kOutbox = "outbox";
constexpr std::string_view kKeyFile = "mail.key";
/// What a player who asked for a mail misses, until whoever runs the server mends the outbox.
const std::string kNoMail = "no mail can be written: ";

std::filesystem::path OutboxPath(const Context& context) {
    return context.DataFolder().Path() / kOutbox;
}

/// The outbox, made if need be, or none if it is not there and not to be made. Throws a line that
/// says why it cannot be used.
std::optional<Folder> OpenOutbox(const Context& context, bool make) {
    return OpenSubfolder(context.DataFolder(), kOutbox, make);
}

/// Where a file is written before it takes its own name, so that nobody reads half of it. The name
/// is this write's own: another process may write the same file at the same moment.
std::string UnfinishedName(std::string_view name) {
    return "." + std::string(name) + "." + std::to_string(randombytes_random());
}

bool IsHidden(std::string_view name) {
    return name.starts_with('.');
}

/// The names that `UnfinishedName` gives the mails, and no other: the clean-up removes nothing that
/// the server did not name, whatever the outbox is.
bool IsUnfinishedMail(const std::string& name) {
    static const std::regex kUnfinished(R"(\.[0-9]{8}-[0-9]{6}-[a-z]+-[0-9]+\.eml\.[0-9]+)");
    return std::regex_match(name, kUnfinished);
}

/// An unfinished file that is older than this belongs to no write of the moment: a crash cut its
/// write short, or an older server left it.
constexpr std::chrono::minutes kUnfinishedLifetime{10};

/// Writes the file whole under a hidden name, on the disk, then gives it its own. A file that has
/// that name already is left as it is: for a mail, an earlier write of its record made it.
void WriteWhole(const Folder& folder, std::string_view name, std::string_view content) {
    const std::string unfinished = UnfinishedName(name);
    bool created = false;
    try {
        created = CreatePrivateFile(folder, unfinished, content);
    } catch (...) {
        // What a full disk took of it.
        RemoveFile(folder, unfinished);
        throw;
    }
    if (!created) {
        throw std::runtime_error((folder.Path() / unfinished).string() + " is taken");
    }
    try {
        LinkFile(folder, unfinished, name);
    } catch (...) {
        RemoveFile(folder, unfinished);
        throw;
    }
    RemoveFile(folder, unfinished);
}

using MailKey = Outbox::MailKey;
static_assert(std::tuple_size_v<MailKey> == crypto_secretbox_KEYBYTES);

/// Beside the database, in a file of its own, which a copy of the database alone does not take.
MailKey LoadKey(const Folder& folder) {
    MailKey key{};
    std::optional<std::string> stored = ReadPrivateFile(folder, kKeyFile, key.size() + 1);
    if (!stored) {
        MailKey made{};
        randombytes_buf(made.data(), made.size());
        // Another process may make one at the same moment, and then only one of them is used.
        WriteWhole(folder, kKeyFile,
                   std::string_view(reinterpret_cast<const char*>(made.data()), made.size()));
        SyncFolder(folder);
        stored = ReadPrivateFile(folder, kKeyFile, key.size() + 1);
    }
    if (!stored || stored->size() != key.size()) {
        throw std::runtime_error((folder.Path() / kKeyFile).string() + " is not a key");
    }
    std::ranges::copy(*stored, key.begin());
    return key;
}

Bytes Seal(std::string_view content, const MailKey& key) {
    Bytes sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + content.size());
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                          sealed.data(), key.data());
    return sealed;
}

std::string Unseal(const Bytes& sealed, const MailKey& key) {
    constexpr std::size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    std::string content(std::max(sealed.size(), kOverhead) - kOverhead, '\0');
    if (sealed.size() < kOverhead ||
        crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(content.data()),
                                   sealed.data() + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, sealed.data(),
                                   key.data()) != 0) {
        throw std::runtime_error("its record does not open with this folder's key");
    }
    return content;
}

}  // namespace

Outbox::Outbox(Context& context) : context_(context) {
    context_.Data().Migrate("outbox", {R"(
        CREATE TABLE mails (
            id INTEGER PRIMARY KEY,
            name TEXT NOT NULL UNIQUE,
            sealed BLOB NOT NULL
        ))"});
}

bool Outbox::HasRoom() {
    const Row waiting = context_.Data()
                            .First("SELECT COUNT(*), COALESCE(SUM(LENGTH(sealed)), 0) FROM mails")
                            .value();
    std::int64_t mails = waiting.Long(0);
    auto bytes = static_cast<std::uintmax_t>(waiting.Long(1));
    try {
        if (const std::optional<Folder> folder = OpenOutbox(context_, false)) {
            for (const FolderEntry& entry : ListFolder(*folder)) {
                if (!IsHidden(entry.name)) {
                    ++mails;
                    bytes += entry.file ? entry.size : 0;
                }
            }
        }
    } catch (const std::exception&) {
        // Nothing can be written there: `Post` says why.
    }
    return mails < kMostMails && bytes < kMostMailBytes;
}

bool Outbox::HasRoomFor(std::string_view refused) {
    if (HasRoom()) {
        full_.End();
        return true;
    }
    const std::string why = "refused " + std::string(refused) + ": the outbox " +
                            OutboxPath(context_).string() + " is full (" +
                            std::to_string(kMostMails) + " mails or " +
                            std::to_string(kMostMailBytes >> 20) + " MB); empty it to make room";
    full_.Report(context_.Log(), why);
    return false;
}

void Outbox::Post(const Mail& mail) {
    if (!HasRoom()) {
        throw std::runtime_error("the outbox is full");
    }
    const Time now = context_.Now();
    const std::string content =
        Header("Date", FormatTime(now, "%a, %d %b %Y %T +0000")) + Header("From", mail.from) +
        Header("To", mail.to) + Header("Subject", mail.subject) +
        Header("Content-Type", "text/plain; charset=utf-8") + '\n' + BodyText(mail.body);

    // A folder that cannot be used fails the command now, while it can still be told.
    std::optional<Folder> folder;
    try {
        folder = OpenOutbox(context_, true);
    } catch (const std::exception& error) {
        unwritable_.Report(context_.Log(), kNoMail + error.what());
        throw;
    }
    // A name that no other mail has, sent or waiting. Another process that is choosing one waits
    // for this work's transaction, and sees its record.
    Database& data = context_.Data();
    const std::string stem = FormatTime(now, "%Y%m%d-%H%M%S-") + mail.kind + '-';
    std::string name;
    for (int number = 1;; ++number) {
        name = stem + std::to_string(number) + ".eml";
        if (!HasEntry(*folder, name) &&
            data.Number("SELECT COUNT(*) FROM mails WHERE name = ?", {name}) == 0) {
            break;
        }
    }
    const std::int64_t record =
        data.Insert("INSERT INTO mails (name, sealed) VALUES (?, ?)", {name, Seal(content, Key())});
    data.OnDurable([this, record] {
        due_.insert(record);
        SendDue();
    });
}

const Outbox::MailKey& Outbox::Key() {
    if (!key_) {
        key_ = LoadKey(context_.DataFolder());
    }
    return *key_;
}

void Outbox::SendRecorded() {
    // The server that recorded them stopped before it could write them, or failed to. What it
    // committed is on the disk by now, since the start has flushed.
    for (const Row& record : context_.Data().All("SELECT id FROM mails")) {
        due_.insert(record.Long(0));
    }
    std::optional<Folder> folder;
    try {
        // An older server, killed between making it and closing it, may have left it open: it is
        // closed now.
        folder = OpenOutbox(context_, false);
    } catch (const std::exception& error) {
        // Said at the start, rather than only once a player has asked for a mail. The records
        // wait for the next mail, or the next start.
        context_.Log().Alert(kNoMail + error.what());
        return;
    }
    if (folder) {
        RemoveStaleUnfinished(*folder);
    }
    SendDue();
}

void Outbox::RemoveStaleUnfinished(const Folder& folder) {
    const auto staleSince = std::chrono::system_clock::now() - kUnfinishedLifetime;
    try {
        for (const FolderEntry& entry : ListFolder(folder)) {
            if (entry.file && entry.owner == geteuid() && IsUnfinishedMail(entry.name) &&
                entry.changed < staleSince) {
                RemoveFile(folder, entry.name);
            }
        }
    } catch (const std::exception& error) {
        context_.Log().Error(std::string("cannot clear unfinished mail away: ") + error.what());
    }
}

void Outbox::SendDue() {
    Database& data = context_.Data();
    std::optional<Folder> folder;
    std::vector<std::int64_t> written;
    bool failed = false;
    for (const std::int64_t record : due_) {
        std::string name = "of record " + std::to_string(record);
        try {
            // Without its record, another process has sent it.
            if (const auto mail =
                    data.First("SELECT name, sealed FROM mails WHERE id = ?", {record})) {
                name = mail->Text(0);
                if (!folder) {
                    folder = OpenOutbox(context_, true);
                }
                WriteWhole(*folder, name, Unseal(mail->Blob(1), Key()));
            }
            written.push_back(record);
        } catch (const std::exception& error) {
            // It stays recorded, and is written with the next mail or at the next start.
            failed = true;
            unwritable_.Report(context_.Log(),
                               "cannot send the mail " + name + ": " + error.what());
        }
    }
    if (written.empty()) {
        return;
    }
    try {
        if (folder) {
            SyncFolder(*folder);
        }
        data.Transact([&] {
            for (const std::int64_t record : written) {
                data.Run("DELETE FROM mails WHERE id = ?", {record});
            }
            // Written again, if need be, the next time: it is there already, so nothing changes.
            data.OnUndo([this, written] { due_.insert(written.begin(), written.end()); });
        });
    } catch (const std::exception& error) {
        context_.Log().Error(std::string("cannot note the mail that was sent: ") + error.what());
        return;
    }
    for (const std::int64_t record : written) {
        due_.erase(record);
    }
    if (!failed) {
        unwritable_.End();
    }
}

}  // namespace quorvex::server
