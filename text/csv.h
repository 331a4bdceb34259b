#pragma once

// RFC 4180 records, read one at a time from a stream so that a batch of any length runs in constant
// memory, and written with quoting only where a field needs it. Records and fields are held up to a
// limit, so that no input, however long its lines, makes the reader hold more.

#include <QString>
#include <QStringList>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Far beyond any value or record a batch holds (whole numbers of a few digits, 18 fields).
inline constexpr std::size_t kMaxCsvFieldBytes = 1 << 16;
inline constexpr std::size_t kMaxCsvFields = 1 << 10;

class CsvReader
{
public:
    // separator: ',' as RFC 4180 has it; ';' as spreadsheets write it where the decimal mark is a comma.
    explicit CsvReader(std::FILE *file, char separator = ',');

    // Reads the next record into fields. Returns false at the end of the input. A record whose quoted
    // field is never closed sets unterminatedQuote() and still returns its fields. Only the first
    // kMaxCsvFields fields are kept, fieldCount() counts them all; a field longer than kMaxCsvFieldBytes
    // keeps its start, and overlongField() gives the first such field's position, counted from 1.
    bool next(std::vector<std::string> &fields);

    bool unterminatedQuote() const { return m_unterminated; }
    std::size_t fieldCount() const { return m_fieldCount; }
    std::size_t overlongField() const { return m_overlongField; } // 0: none
    bool readFailed() const { return std::ferror(m_file) != 0; }
    long long recordNumber() const { return m_records; } // of the last record read, from 1

private:
    // Called for every byte of the input: inline, with the refill out of line.
    int get()
    {
        if (m_pos == m_end && !fill())
            return EOF;
        return static_cast<unsigned char>(m_buffer[m_pos++]);
    }
    bool fill();
    void skipByteOrderMark();
    void startField(std::vector<std::string> &fields)
    {
        if (++m_fieldCount <= kMaxCsvFields)
            fields.emplace_back();
    }
    // Also called for every byte.
    void append(std::vector<std::string> &fields, int c)
    {
        if (m_fieldCount > fields.size())
            return; // a field beyond the limit is counted, not kept
        if (fields.back().size() < kMaxCsvFieldBytes)
            fields.back() += char(c);
        else if (m_overlongField == 0)
            m_overlongField = fields.size();
    }

    std::FILE *m_file;
    char m_separator;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0, m_end = 0;
    bool m_started = false;
    bool m_unterminated = false;
    std::size_t m_fieldCount = 0;
    std::size_t m_overlongField = 0;
    long long m_records = 0;
};

// Appends field to row, quoted when it holds a comma, a quote, CR or LF.
void appendCsvField(std::string &row, std::string_view field);

// One record of fields, each quoted where it needs, ended by CR LF, as the exported tables write them.
QString csvLine(const QStringList &fields);
