#include "rlCsv.h"

namespace {
constexpr std::size_t kChunk = 1 << 16;
}

CsvReader::CsvReader(std::FILE *file) : m_file(file), m_buffer(kChunk) {}

bool CsvReader::fill()
{
    m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
    m_pos = 0;
    return m_end > 0;
}

void CsvReader::skipByteOrderMark()
{
    if (get() == 0xEF && get() == 0xBB && get() == 0xBF)
        return;
    // Not a mark: the buffer still holds the start of the input (fread fills it up to the end of input).
    m_pos = 0;
}

bool CsvReader::next(std::vector<std::string> &fields)
{
    fields.clear();
    m_unterminated = false;
    if (!m_started) {
        m_started = true;
        skipByteOrderMark();
    }
    int c = get();
    if (c == EOF)
        return false;
    fields.emplace_back();
    for (;;) {
        if (c == '"') {
            for (;;) {
                c = get();
                if (c == EOF) {
                    m_unterminated = true;
                    ++m_records;
                    return true;
                }
                if (c == '"') {
                    c = get();
                    if (c != '"')
                        break; // the closing quote; c is what follows it
                }
                fields.back() += char(c);
            }
        }
        while (c != ',' && c != '\n' && c != '\r' && c != EOF) {
            fields.back() += char(c);
            c = get();
        }
        if (c == ',') {
            fields.emplace_back();
            c = get();
            continue;
        }
        if (c == '\r') {
            c = get();
            if (c != '\n' && c != EOF)
                --m_pos; // a lone CR ends the record as well; what follows belongs to the next one
        }
        ++m_records;
        return true;
    }
}

void AppendCsvField(std::string &row, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += field;
        return;
    }
    row += '"';
    for (std::size_t quote; (quote = field.find('"')) != std::string_view::npos;
         field.remove_prefix(quote + 1)) {
        row.append(field.data(), quote + 1);
        row += '"';
    }
    row += field;
    row += '"';
}
