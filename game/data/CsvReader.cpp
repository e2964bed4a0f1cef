/*
 * Reads the text in one forward pass, with i as the position and line as the current line. The
 * outer loop builds records and the inner one cells; a cell is read as quoted or plain, and then
 * its separator is handled in one shared place. A malformed quote does not stop the reading: the
 * record keeps its first error and its cells.
 */
#include "game/data/CsvReader.h"

namespace Game::Tidewend {

std::vector<CsvRecord> CsvReader::Read(std::string_view text) {
    // Left in place, the mark would join the first cell and hide a quote that opens it.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);

    std::vector<CsvRecord> records;
    size_t i = 0;
    int line = 1;
    while (i < text.size()) {
        CsvRecord record;
        record.Line = line;
        std::string cell;
        bool endOfRecord = false;
        while (!endOfRecord) {
            const int column = static_cast<int>(record.Cells.size()) + 1;
            // A quote opens a cell only as its first character; in a plain cell such as a"b it is
            // ordinary text.
            if (i < text.size() && text[i] == '"') {
                // A quoted cell runs to the quote that is not doubled.
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            cell.push_back('"');
                            ++i;
                        } else {
                            closed = true;
                            break;
                        }
                    } else {
                        // Breaks inside quotes count too, so later records report the right line.
                        if (c == '\n')
                            ++line;
                        cell.push_back(c);
                    }
                }
                if (!closed && record.Error.empty()) {
                    record.ErrorColumn = column;
                    record.Error = "引号未闭合";
                }
                // Only a separator or the end of the record may follow the closing quote.
                bool trailing = false;
                // Stray characters are dropped: "ab"x,c gives the cells ab and c, plus an error.
                while (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                       !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
                    if (text[i] != '\r')
                        trailing = true;
                    ++i;
                }
                if (trailing && record.Error.empty()) {
                    record.ErrorColumn = column;
                    record.Error = "引号后有多余的字符";
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\n') {
                    cell.push_back(text[i]);
                    ++i;
                }
                if (!cell.empty() && cell.back() == '\r' && (i >= text.size() || text[i] == '\n'))
                    cell.pop_back();
            }
            record.Cells.push_back(std::move(cell));
            // A moved-from string has no specified content, so it is cleared before reuse.
            cell.clear();
            if (i >= text.size()) {
                endOfRecord = true;
            } else if (text[i] == ',') {
                // The loop runs again even at the end of the text, so "a," gives two cells, the
                // second empty.
                ++i;
            } else {
                if (text[i] == '\r')
                    ++i;
                if (i < text.size() && text[i] == '\n')
                    ++i;
                ++line;
                endOfRecord = true;
            }
        }
        // A line holding only "," has two empty cells and is kept.
        const bool empty =
            record.Cells.size() == 1 && record.Cells[0].empty() && record.Error.empty();
        if (!empty)
            records.push_back(std::move(record));
    }
    return records;
}

}  // namespace Game::Tidewend
