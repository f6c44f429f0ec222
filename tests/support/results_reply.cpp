/*
 * Rewrites one nested block within the elements of a results reply. The elements are wrapped as a
 * stream so that ElementReader can walk to the block, the count and text are read and handed to
 * `edit`, and a new block is put between the untouched bytes on either side.
 */
#include "support/results_reply.h"

#include <stdexcept>

#include "protocol/bytes.h"
#include "protocol/check_byte.h"
#include "protocol/constants.h"
#include "protocol/element_reader.h"
#include "protocol/element_writer.h"

namespace quorvex::test {
namespace {

/// The number correct and the score that stand before the correct answers: type and value each.
constexpr std::size_t kBeforeAnswers = 2 + 4;

// Supplies the header, the two-byte length and the check that the reader expects around bare
// elements.
Bytes StreamOf(ByteView elements) {
    Bytes stream{G::BE_HEADER};
    AppendNumber(stream, static_cast<int>(G::BE_HEADER_LENGTH_MINIMUM + elements.size()), 2);
    AppendBytes(stream, elements);
    return cCRC::Append(stream);
}

}  // namespace

Mischief EditCorrectAnswers(std::function<void(int& count, std::string& answers)> edit) {
    return mischief::EditElements([edit = std::move(edit)](Bytes& elements) {
        // A reply of another shape ends the test with an exception instead of being edited at the
        // wrong place.
        const auto unexpected = [](const StreamFault& fault) {
            throw std::invalid_argument("not a results reply: " + fault.text);
        };
        ElementReader results(unexpected);
        results.Setup(StreamOf(elements));
        // These two reads only move the reader past the number correct and the score, the bytes
        // that kBeforeAnswers counts.
        results.U8();
        results.S3B();
        const Bytes block = results.BE();

        ElementReader answers(unexpected);
        answers.Setup(block);
        int count = answers.U8();
        std::string text = answers.MyString();
        edit(count, text);

        Bytes edited(elements.begin(), elements.begin() + kBeforeAnswers);
        edited.push_back(G::BE_BE);
        // The writer works out length and check anew, so the text may grow or shrink. The count is
        // written as given, even if it no longer fits the text.
        AppendBytes(edited, ElementWriter().U8(count).MyString(text).Close());
        // Skips the old block and its type byte: a block of 20 bytes ends at 6 + 1 + 20 = 27.
        edited.insert(edited.end(), elements.begin() + kBeforeAnswers + 1 + block.size(),
                      elements.end());
        elements = std::move(edited);
    });
}

}  // namespace quorvex::test
