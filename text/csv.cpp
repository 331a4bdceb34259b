#include "text/csv.h"

#include <cstring>

namespace {
constexpr std::size_t kChunk = 1 << 16;
}

CsvReader::CsvReader(std::FILE *file, char separator) : m_file(file), m_separator(separator), m_buffer(kChunk)
{}

bool CsvReader::fill()
{
    m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
    m_pos = 0;
    return m_end > 0;
}

void CsvReader::skipByteOrderMark()
{
    // The first fill holds the whole start of the input (fread fills the buffer up to the end of input),
    // so the mark is looked for there without taking anything from it.
    if (!fill())
        return;
    if (m_end >= 3 && std::memcmp(m_buffer.data(), "\xEF\xBB\xBF", 3) == 0)
        m_pos = 3;
}

bool CsvReader::next(std::vector<std::string> &fields)
{
    fields.clear();
    m_unterminated = false;
    m_fieldCount = 0;
    m_overlongField = 0;
    if (!m_started) {
        m_started = true;
        skipByteOrderMark();
    }
    int c = get();
    if (c == EOF)
        return false;
    startField(fields);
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
                append(fields, c);
            }
        }
        while (c != m_separator && c != '\n' && c != '\r' && c != EOF) {
            append(fields, c);
            c = get();
        }
        if (c == m_separator) {
            startField(fields);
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

void appendCsvField(std::string &row, std::string_view field)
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

QString csvLine(const QStringList &fields)
{
    std::string row;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += ',';
        appendCsvField(row, fields[i].toStdString());
    }
    return QString::fromStdString(row) + QStringLiteral("\r\n");
}
