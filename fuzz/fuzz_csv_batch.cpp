// The batch of relubra-calc with any input: the CSV reader on its own (what it reads survives being
// written out and read again, and it never makes more than it was given), then the whole batch as the
// program runs it, header, rows, rules and calculation, with the shipped language file.

#include "cli/batch.h"
#include "text/csv.h"
#include "fuzz/fuzzsupport.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A stream over bytes in memory (read only, so the cast changes nothing).
File openBytes(const std::uint8_t *data, std::size_t size)
{
    static std::uint8_t none = 0;
    File file(fmemopen(size == 0 ? &none : const_cast<std::uint8_t *>(data), size, "r"));
    if (!file)
        fuzzFail("fmemopen");
    return file;
}

std::vector<std::vector<std::string>> readAll(std::FILE *file, bool &unterminated)
{
    CsvReader reader(file);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    unterminated = false;
    while (reader.next(fields)) {
        records.push_back(fields);
        unterminated = unterminated || reader.unterminatedQuote();
    }
    return records;
}

void checkReader(const std::uint8_t *data, std::size_t size)
{
    File file = openBytes(data, size);
    bool unterminated = false;
    const auto records = readAll(file.get(), unterminated);

    std::size_t bytes = 0;
    for (const auto &record : records)
        for (const std::string &field : record)
            bytes += field.size();
    if (bytes > size || records.size() > size + 1)
        fuzzFail("more read than given");
    if (unterminated)
        return;

    // A mark first: the reader takes one from the start of its input, and a first field may begin with
    // the bytes of another.
    std::string written = "\xEF\xBB\xBF";
    for (const auto &record : records) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i > 0)
                written += ',';
            appendCsvField(written, record[i]);
        }
        written += "\r\n";
    }
    File again = openBytes(reinterpret_cast<const std::uint8_t *>(written.data()), written.size());
    bool unterminatedAgain = false;
    // A record holding one empty field is written as an empty line, which reads back as the same.
    if (readAll(again.get(), unterminatedAgain) != records || unterminatedAgain)
        fuzzFail("records do not survive being written and read");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    useShippedLanguage();

    checkReader(data, size);

    File file = openBytes(data, size);
    std::size_t written = 0;
    const BatchOutcome outcome =
        runCsvBatch(file.get(), QStringLiteral("input"), CalcInput{}, [&written](std::string_view piece) {
            written += piece.size();
            return true;
        });
    if (outcome.status == BatchStatus::WriteFailed)
        fuzzFail("write failed without a failing output");
    if ((outcome.status == BatchStatus::NoHeader || outcome.status == BatchStatus::BadHeader) &&
        outcome.message.isEmpty())
        fuzzFail("refused without a message");
    return 0;
}
