#pragma once

// RFC 4180 records, read one at a time from a stream so that a batch of any length runs in constant
// memory, and written with quoting only where a field needs it.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class CsvReader
{
public:
    explicit CsvReader(std::FILE *file);

    // Reads the next record into fields. Returns false at the end of the input. A record whose quoted
    // field is never closed sets unterminatedQuote() and still returns its fields.
    bool next(std::vector<std::string> &fields);

    bool unterminatedQuote() const { return m_unterminated; }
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

    std::FILE *m_file;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0, m_end = 0;
    bool m_started = false;
    bool m_unterminated = false;
    long long m_records = 0;
};

// Appends field to row, quoted when it holds a comma, a quote, CR or LF.
void AppendCsvField(std::string &row, std::string_view field);
