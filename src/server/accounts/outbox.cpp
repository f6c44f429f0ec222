#include "server/accounts/outbox.h"

#include <cerrno>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

#include "server/context.h"
#include "server/private_files.h"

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

/// A staged mail that is older than this belongs to no running command.
constexpr std::chrono::minutes kStagedLifetime{10};

/// Where a mail waits for its command's change to reach the disk.
std::filesystem::path StagedName(const std::filesystem::path& mail) {
    return mail.parent_path() / ("." + mail.filename().string());
}

bool IsStaged(const std::filesystem::path& file) {
    return file.filename().string().starts_with('.');
}

}  // namespace

bool OutboxHasRoom(const Context& context) {
    std::error_code missing;
    int mails = 0;
    std::uintmax_t bytes = 0;
    const auto staleSince = std::filesystem::file_time_type::clock::now() - kStagedLifetime;
    for (const auto& file : std::filesystem::directory_iterator(OutboxFolder(context), missing)) {
        std::error_code gone;
        if (IsStaged(file.path()) && file.last_write_time(gone) < staleSince && !gone) {
            // Its command ended in a crash; whether or not its change was kept, it is never sent.
            std::filesystem::remove(file.path(), gone);
            continue;
        }
        ++mails;
        const std::uintmax_t size = file.file_size(gone);
        bytes += gone ? 0 : size;
    }
    return mails < kMostMails && bytes < kMostMailBytes;
}

void Post(Context& context, const Mail& mail) {
    if (!OutboxHasRoom(context)) {
        throw std::runtime_error("the outbox is full");
    }
    const Time now = context.Now();
    const std::string content =
        Header("Date", FormatTime(now, "%a, %d %b %Y %T +0000")) + Header("From", mail.from) +
        Header("To", mail.to) + Header("Subject", mail.subject) +
        Header("Content-Type", "text/plain; charset=utf-8") + '\n' + BodyText(mail.body);

    // Written now, so that a mail that cannot be written fails its command, but under a name that
    // nobody collects until the command's change is on the disk: a crash may still undo it.
    const std::filesystem::path folder = OutboxFolder(context);
    CreatePrivateFolder(folder);
    const std::string stem = FormatTime(now, "%Y%m%d-%H%M%S-") + mail.kind + '-';
    const auto name = [folder, stem](int number) {
        return folder / (stem + std::to_string(number) + ".eml");
    };
    int number = 1;
    while (std::filesystem::exists(name(number)) ||
           !CreatePrivateFile(StagedName(name(number)), content)) {
        ++number;
    }
    const std::filesystem::path staged = StagedName(name(number));
    context.Data().OnUndo([staged] {
        std::error_code gone;
        std::filesystem::remove(staged, gone);
    });
    context.Data().OnDurable([&context, staged, name, number]() mutable {
        // Another process may have sent a mail of the same name meanwhile.
        while (link(staged.c_str(), name(number).c_str()) != 0) {
            if (const int error = errno; error != EEXIST) {
                context.Log().Error("cannot send the mail " + name(number).string() + ": " +
                                    std::generic_category().message(error));
                break;
            }
            ++number;
        }
        std::error_code gone;
        std::filesystem::remove(staged, gone);
    });
}

}  // namespace quorvex::server
