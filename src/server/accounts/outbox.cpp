#include "server/accounts/outbox.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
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

std::filesystem::path OutboxFolder(const Context& context) {
    return context.DataFolder() / "outbox";
}

/// Where a file is written before it takes its own name, so that nobody reads half of it. The name
/// is this write's own: another process may write the same file at the same moment.
std::filesystem::path UnfinishedName(const std::filesystem::path& file) {
    return file.parent_path() /
           ("." + file.filename().string() + "." + std::to_string(randombytes_random()));
}

bool IsUnfinished(const std::filesystem::path& file) {
    return file.filename().string().starts_with('.');
}

/// An unfinished file that is older than this belongs to no write of the moment: a crash cut its
/// write short, or an older server left it.
constexpr std::chrono::minutes kUnfinishedLifetime{10};

/// Writes the file whole under a hidden name, on the disk, then gives it its own. A file that has
/// that name already is left as it is: for a mail, an earlier write of its record made it.
void WriteWhole(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path unfinished = UnfinishedName(file);
    std::error_code gone;
    bool created = false;
    try {
        created = CreatePrivateFile(unfinished, content);
    } catch (...) {
        // What a full disk took of it.
        std::filesystem::remove(unfinished, gone);
        throw;
    }
    if (!created) {
        throw std::runtime_error(unfinished.string() + " is taken");
    }
    const int linked = link(unfinished.c_str(), file.c_str()) == 0 ? 0 : errno;
    std::filesystem::remove(unfinished, gone);
    if (linked != 0 && linked != EEXIST) {
        throw std::system_error(linked, std::generic_category(), "cannot write " + file.string());
    }
}

using MailKey = Outbox::MailKey;
static_assert(std::tuple_size_v<MailKey> == crypto_secretbox_KEYBYTES);

/// Beside the database, in a file of its own, which a copy of the database alone does not take.
std::filesystem::path KeyFile(const Context& context) {
    return context.DataFolder() / "mail.key";
}

MailKey LoadKey(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) {
        MailKey made{};
        randombytes_buf(made.data(), made.size());
        // Another process may make one at the same moment, and then only one of them is used.
        WriteWhole(file, std::string_view(reinterpret_cast<const char*>(made.data()), made.size()));
        SyncFolder(file.parent_path());
    }
    std::ifstream stream(file, std::ios::binary);
    const std::string stored{std::istreambuf_iterator<char>(stream), {}};
    MailKey key{};
    if (stored.size() != key.size()) {
        throw std::runtime_error(file.string() + " is not a key");
    }
    std::ranges::copy(stored, key.begin());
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
    std::error_code missing;
    for (const auto& file : std::filesystem::directory_iterator(OutboxFolder(context_), missing)) {
        std::error_code gone;
        if (!IsUnfinished(file.path())) {
            ++mails;
            const std::uintmax_t size = file.file_size(gone);
            bytes += gone ? 0 : size;
        }
    }
    return mails < kMostMails && bytes < kMostMailBytes;
}

bool Outbox::HasRoomFor(std::string_view refused) {
    if (HasRoom()) {
        full_.End();
        return true;
    }
    const std::string why = "refused " + std::string(refused) + ": the outbox " +
                            OutboxFolder(context_).string() + " is full (" +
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
    const std::filesystem::path folder = OutboxFolder(context_);
    CreatePrivateFolder(folder);
    // A name that no other mail has, sent or waiting. Another process that is choosing one waits
    // for this work's transaction, and sees its record.
    Database& data = context_.Data();
    const std::string stem = FormatTime(now, "%Y%m%d-%H%M%S-") + mail.kind + '-';
    std::string name;
    for (int number = 1;; ++number) {
        name = stem + std::to_string(number) + ".eml";
        if (!std::filesystem::exists(folder / name) &&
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
        key_ = LoadKey(KeyFile(context_));
    }
    return *key_;
}

void Outbox::SendRecorded() {
    // An older server, killed between making it and closing it, may have left it open.
    ClosePrivateFolder(OutboxFolder(context_));
    const auto staleSince = std::filesystem::file_time_type::clock::now() - kUnfinishedLifetime;
    std::error_code missing;
    for (const auto& file : std::filesystem::directory_iterator(OutboxFolder(context_), missing)) {
        std::error_code gone;
        if (IsUnfinished(file.path()) && file.last_write_time(gone) < staleSince && !gone) {
            std::filesystem::remove(file.path(), gone);
        }
    }
    // The server that recorded them stopped before it could write them, or failed to. What it
    // committed is on the disk by now, since the start has flushed.
    for (const Row& record : context_.Data().All("SELECT id FROM mails")) {
        due_.insert(record.Long(0));
    }
    SendDue();
}

void Outbox::SendDue() {
    Database& data = context_.Data();
    const std::filesystem::path folder = OutboxFolder(context_);
    std::vector<std::int64_t> written;
    for (const std::int64_t record : due_) {
        std::string name = "of record " + std::to_string(record);
        try {
            // Without its record, another process has sent it.
            if (const auto mail =
                    data.First("SELECT name, sealed FROM mails WHERE id = ?", {record})) {
                name = mail->Text(0);
                CreatePrivateFolder(folder);
                WriteWhole(folder / name, Unseal(mail->Blob(1), Key()));
            }
            written.push_back(record);
        } catch (const std::exception& error) {
            // It stays recorded, and is written with the next mail or at the next start.
            context_.Log().Error("cannot send the mail " + name + ": " + error.what());
        }
    }
    if (written.empty()) {
        return;
    }
    try {
        SyncFolder(folder);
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
}

}  // namespace quorvex::server
