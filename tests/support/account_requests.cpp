/*
 * Builds the data of account commands and reads their results back for tests. Register ties the
 * parts together: it asks for a security code, lets Solve read it, sends Data, and gives the
 * client the id from the reply. MailFiles and MailedPassword look at the outbox folder on disk
 * instead.
 */
#include "support/account_requests.h"

#include <algorithm>

#include "protocol/command_ids.h"
#include "protocol/digit_shapes.h"
#include "protocol/element_writer.h"
#include "support/scratch_folder.h"
#include "support/server_client.h"

namespace quorvex::test {

// Solve must come first, or the default empty code is sent.
Bytes Registration::Data() const {
    ElementWriter data;
    data.U8(10).U8(0).U8(0).MyString(email).MyString(password);
    data.MyString(firstName).MyString(G::STRING_IGNORE).U8(0).U16(65535);
    return data.Binary(retryId).U8(0).Binary(codeId).MyString(code).Close();
}

Registration& Registration::Solve(CommandReply securityCode) {
    constexpr std::size_t kHeaderLength = 2;  // Of the picture and of the glyph block alike.
    codeId = securityCode.data.Binary();
    const Bytes picture = securityCode.data.Chunk();
    const Bytes block = securityCode.data.Binary();
    code.clear();
    for (const std::uint8_t glyph : ByteView(picture).subspan(kHeaderLength)) {
        // A picture byte is an index into the block: glyph 3 starts at 2 + 3 * kDigitShapeBytes. A
        // shape that equals no digit adds nothing to the code.
        const ByteView shape(&block.at(kHeaderLength + glyph * kDigitShapeBytes), kDigitShapeBytes);
        for (int digit = 0; digit <= 9; ++digit) {
            if (std::ranges::equal(shape, DigitShape(digit))) {
                code += std::to_string(digit);
            }
        }
    }
    return *this;
}

Bytes LoginData(const std::string& email, const std::string& password) {
    return ElementWriter().MyString(email).MyString(password).U8(10).U8(0).U8(0).Close();
}

void Register(ServerClient& client, Registration registration) {
    registration.Solve(client.Call(CID::UR_SECURITY_CODE, ElementWriter().U8(2).Close()));
    client.userId = client.Call(CID::UR_ADD, registration.Data()).data.Binary();
}

std::vector<std::filesystem::path> MailFiles(const std::filesystem::path& dataFolder) {
    std::error_code noOutbox;
    // With an error code, a missing outbox gives the end iterator and so an empty list, not an
    // exception.
    const std::filesystem::directory_iterator outbox(dataFolder / "outbox", noOutbox);
    std::vector<std::filesystem::path> files(begin(outbox), end(outbox));
    // Not yet the mail that waits for its command to reach the disk.
    std::erase_if(files,
                  [](const auto& file) { return file.filename().string().starts_with('.'); });
    // Directory order is unspecified, so the order by age rests on how the file names sort.
    std::ranges::sort(files);
    return files;
}

std::string MailedPassword(const std::filesystem::path& dataFolder) {
    const std::string label = "Temporary password: ";
    std::string password;
    for (const auto& file : MailFiles(dataFolder)) {
        const std::string mail = ReadFile(file);
        if (const std::size_t found = mail.find(label); found != std::string::npos) {
            const std::size_t start = found + label.size();
            // Later files overwrite the result of earlier ones. If no line break follows the
            // password, substr stops at the end of the mail.
            password = mail.substr(start, mail.find('\n', start) - start);
        }
    }
    return password;
}

}  // namespace quorvex::test
