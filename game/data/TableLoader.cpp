/*
 * Turns CSV text into rows of a registered record type. LoadTables walks the record lists of
 * GameData, fetches a text for each and hands it to LoadTable, which matches header cells to
 * fields, converts the cells to JSON values and gives the collected rows to the JSON reader in one
 * go. The conversion helpers return an error text instead of logging, so LoadTable can add file,
 * line and column. Nothing is written to the target object before that final read.
 */
#include "game/data/TableLoader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Codec.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/FieldJson.h"
#include "engine/serialize/JsonValue.h"
#include "game/data/CsvReader.h"
#include "game/data/GameData.h"

namespace Game::Tidewend {

namespace {

// The key column of every table whose rows have one.
constexpr std::string_view kIdColumn = "Id";

// The forms a cell can be parsed as; KindOfType finds the form for a list's items, KindOfMember
// for a plain field.
enum class CellKind { Unsupported, Bool, Int, Float, Text, Enum, Vector2, Vector3, Vector4 };

// Enumerations aside, a type must be one of those compared here: an int16_t item ends as
// Unsupported, and so does a null type.
CellKind KindOfType(const tw::TypeInfo* t) {
    if (!t)
        return CellKind::Unsupported;
    // Tested by category because each enumeration has its own TypeInfo, leaving no single one to
    // compare with.
    if (t->Category() == tw::TypeCategory::Enum)
        return CellKind::Enum;
    if (t == tw::TypeOf<bool>())
        return CellKind::Bool;
    if (t == tw::TypeOf<int32_t>() || t == tw::TypeOf<uint32_t>() || t == tw::TypeOf<int64_t>() ||
        t == tw::TypeOf<uint64_t>())
        return CellKind::Int;
    if (t == tw::TypeOf<float>() || t == tw::TypeOf<double>())
        return CellKind::Float;
    if (t == tw::TypeOf<std::string>())
        return CellKind::Text;
    if (t == tw::TypeOf<tw::Vector2>())
        return CellKind::Vector2;
    if (t == tw::TypeOf<tw::Vector3>())
        return CellKind::Vector3;
    if (t == tw::TypeOf<tw::Vector4>())
        return CellKind::Vector4;
    return CellKind::Unsupported;
}

CellKind KindOfMember(const tw::MemberInfo& m) {
    switch (m.DataKind) {
        case tw::ValueKind::Bool:
            return CellKind::Bool;
        case tw::ValueKind::Int:
            return CellKind::Int;
        case tw::ValueKind::Float:
            return CellKind::Float;
        case tw::ValueKind::String:
            return CellKind::Text;
        case tw::ValueKind::Enum:
            return CellKind::Enum;
        case tw::ValueKind::Vector2:
            return CellKind::Vector2;
        case tw::ValueKind::Vector3:
            return CellKind::Vector3;
        case tw::ValueKind::Vector4:
            return CellKind::Vector4;
        // Lists end here too, so callers must handle them before asking.
        default:
            return CellKind::Unsupported;
    }
}

std::string_view Trim(std::string_view s) {
    // The cast is needed: std::isspace is undefined for a negative char, which UTF-8 bytes of
    // Chinese text are where char is signed.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Keeps empty parts, so "1;2;" yields "1", "2" and "", and an empty text yields one empty part.
// The parts are views into s and live only as long as its characters.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

// The whole trimmed text must be a decimal integer: "12" and "+12" pass, while "12a", "1.5" and
// values beyond int64_t give nothing. The plus is removed by hand because std::from_chars refuses
// it.
std::optional<int64_t> ParseInt(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::optional<double> ParseFloat(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars accepts "inf" and "nan"; the isfinite test is what turns them away.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// One cell as the JSON value of its field, or the reason it cannot be one.
struct Converted {
    // Meaningful only while error is empty: a vector failing on a later part leaves a half-filled
    // object here.
    tw::JsonValue value;
    std::string error;
};

// Converts a single item, not a list. The type is read only for enumeration names and must not be
// null there.
Converted ConvertScalar(std::string_view cell, CellKind kind, const tw::TypeInfo* type) {
    Converted out;
    const std::string shown(Trim(cell));
    switch (kind) {
        case CellKind::Bool: {
            std::string lower;
            for (char c : Trim(cell))
                lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            if (lower == "true" || lower == "1") {
                out.value = tw::JsonValue::MakeBool(true);
            } else if (lower == "false" || lower == "0") {
                out.value = tw::JsonValue::MakeBool(false);
            } else {
                out.error = tw::Format("\"{0}\" 不是布尔值(true/false)", shown);
            }
            break;
        }
        case CellKind::Int:
            if (auto v = ParseInt(cell)) {
                out.value = tw::JsonValue::MakeInt(*v);
            } else {
                out.error = tw::Format("\"{0}\" 不是整数", shown);
            }
            break;
        case CellKind::Float:
            if (auto v = ParseFloat(cell)) {
                out.value = tw::JsonValue::MakeFloat(*v);
            } else {
                out.error = tw::Format("\"{0}\" 不是数字", shown);
            }
            break;
        case CellKind::Text:
            // Takes the untrimmed cell, so spaces are content: the text list "a; b" holds "a" and
            // " b".
            out.value = tw::JsonValue::MakeString(std::string(cell));
            break;
        case CellKind::Enum: {
            // A number is taken as it stands, without looking for a member of that value; other
            // cells go on to the name lookup.
            if (auto v = ParseInt(cell)) {
                out.value = tw::JsonValue::MakeInt(*v);
                break;
            }
            int64_t bits = 0;
            for (std::string_view name : Split(cell, '|')) {
                name = Trim(name);
                bool found = false;
                for (const auto& [memberName, memberValue] : type->EnumValues()) {
                    if (memberName == name) {
                        // Members of value 1 and 4 joined by "|" give 1 | 4 = 5; a single name
                        // gives just its own value.
                        bits |= memberValue;
                        found = true;
                        break;
                    }
                }
                if (!found) {
                    out.error = tw::Format("{0} 没有名为 \"{1}\" 的值", type->Name(), name);
                    return out;
                }
            }
            out.value = tw::JsonValue::MakeInt(bits);
            break;
        }
        case CellKind::Vector2:
        case CellKind::Vector3:
        case CellKind::Vector4: {
            const size_t n = kind == CellKind::Vector2 ? 2 : kind == CellKind::Vector3 ? 3 : 4;
            std::vector<std::string_view> parts = Split(cell, ';');
            // The count must be exact: "1;2;" has three parts and is no Vector2.
            if (parts.size() != n) {
                out.error = tw::Format("\"{0}\" 不是 {1} 个以 ; 分隔的数字", shown, n);
                break;
            }
            static constexpr const char* kAxes[] = {"x", "y", "z", "w"};
            out.value = tw::JsonValue::MakeObject();
            for (size_t i = 0; i < n; ++i) {
                auto v = ParseFloat(parts[i]);
                if (!v) {
                    out.error = tw::Format("\"{0}\" 不是 {1} 个以 ; 分隔的数字", shown, n);
                    break;
                }
                out.value.Add(kAxes[i], tw::JsonValue::MakeFloat(*v));
            }
            break;
        }
        case CellKind::Unsupported:
            out.error = "该字段不能写在表格中";
            break;
    }
    return out;
}

Converted ConvertCell(std::string_view cell, const tw::MemberInfo& m) {
    if (m.DataKind != tw::ValueKind::List)
        return ConvertScalar(cell, KindOfMember(m), m.DataType);
    Converted out;
    out.value = tw::JsonValue::MakeArray();
    const CellKind kind = KindOfType(m.DataType);
    // Split knows no escape, so a text item cannot contain ";". The first bad item rejects the
    // whole cell.
    for (std::string_view item : Split(cell, ';')) {
        Converted one = ConvertScalar(item, kind, m.DataType);
        if (!one.error.empty()) {
            out.error = std::move(one.error);
            return out;
        }
        out.value.Push(std::move(one.value));
    }
    return out;
}

// Settles from the field alone, before rows are read, whether ConvertCell has a form for it. Both
// pick the kind the same way and must change together.
bool IsTableColumnKind(const tw::MemberInfo& m) {
    if (m.DataKind == tw::ValueKind::List)
        return KindOfType(m.DataType) != CellKind::Unsupported;
    return KindOfMember(m) != CellKind::Unsupported;
}

}  // namespace

// Returns 0 on failure as well as for a table without good rows; only the log tells them apart. A
// field of the wrong type, a text without records or a broken header returns before anything is
// written, so the list keeps its old rows.
int TableLoader::LoadTable(void* pObject, const tw::TypeInfo& rType, const tw::MemberInfo& rTable,
                           std::string_view rFileName, std::string_view rText) {
    const tw::TypeInfo* rowType = rTable.DataType;
    if (rTable.DataKind != tw::ValueKind::List || !rowType ||
        rowType->Category() != tw::TypeCategory::Record) {
        tw::Log::Error(tw::Format("数据表 {0}：{1}.{2} 不是记录列表，无法读取", rFileName,
                                  rType.FullName(), rTable.Name));
        return 0;
    }

    std::vector<CsvRecord> records = CsvReader::Read(rText);
    if (records.empty()) {
        tw::Log::Error(tw::Format("数据表 {0}：缺少表头行", rFileName));
        return 0;
    }

    // The header: which field each column fills (null for an ignored column).
    const CsvRecord& header = records.front();
    // One slot per header cell, so a row's cell index finds its field directly; leaving ignored
    // columns out would shift later cells onto the wrong fields.
    std::vector<const tw::MemberInfo*> columns(header.Cells.size(), nullptr);
    if (!header.Error.empty()) {
        tw::Log::Error(tw::Format("数据表 {0} 第{1}行第{2}列：{3}，无法读取", rFileName,
                                  header.Line, header.ErrorColumn, header.Error));
        return 0;
    }
    for (size_t c = 0; c < header.Cells.size(); ++c) {
        const std::string name(Trim(header.Cells[c]));
        const tw::MemberInfo* field = nullptr;
        for (const tw::MemberInfo* m : rowType->SerializedFields()) {
            if (m->Name == name) {
                field = m;
                break;
            }
        }
        std::string problem;
        if (name.empty()) {
            problem = "字段名为空";
        } else if (!field) {
            problem = tw::Format("{0} 没有字段 \"{1}\"", rowType->Name(), name);
        } else if (!IsTableColumnKind(*field)) {
            problem = tw::Format("字段 \"{0}\" 不能写在表格中", name);
        } else {
            // The first column naming a field keeps it and a later one is ignored. Null slots
            // cannot match, since field is set by now.
            for (size_t earlier = 0; earlier < c; ++earlier) {
                if (columns[earlier] == field)
                    problem = tw::Format("字段 \"{0}\" 重复", name);
            }
        }
        if (!problem.empty()) {
            tw::Log::Error(tw::Format("数据表 {0} 第{1}行第{2}列：{3}，该列被忽略", rFileName,
                                      header.Line, c + 1, problem));
            continue;
        }
        columns[c] = field;
    }

    tw::JsonValue rows = tw::JsonValue::MakeArray();
    // Without its Id column every row would have the id 0: the table is left empty, with
    // one line saying why, rather than one repeated-id line per row.
    const bool keyed =
        std::any_of(rowType->SerializedFields().begin(), rowType->SerializedFields().end(),
                    [](const tw::MemberInfo* m) { return m->Name == kIdColumn; });
    const bool hasIdColumn =
        std::any_of(columns.begin(), columns.end(),
                    [](const tw::MemberInfo* m) { return m != nullptr && m->Name == kIdColumn; });
    if (keyed && !hasIdColumn) {
        tw::Log::Error(tw::Format("数据表 {0}：缺少 {1} 列，整个表被跳过", rFileName, kIdColumn));
        // Goes on to the final read with an empty list instead of returning, which would keep the
        // old rows.
        records.erase(records.begin() + 1, records.end());
    }
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        auto skip = [&](int column, const std::string& what) {
            tw::Log::Error(tw::Format("数据表 {0} 第{1}行第{2}列：{3}，该行已跳过", rFileName,
                                      record.Line, column, what));
        };
        if (!record.Error.empty()) {
            skip(record.ErrorColumn, record.Error);
            continue;
        }
        // Only surplus cells are an error: under 3 columns, a row of 5 is reported at column 4,
        // while a row of 2 loads and its third field keeps the default.
        if (record.Cells.size() > columns.size()) {
            skip(static_cast<int>(columns.size()) + 1,
                 tw::Format("单元格多于表头的 {0} 列", columns.size()));
            continue;
        }
        tw::JsonValue row = tw::JsonValue::MakeObject();
        bool good = true;
        for (size_t c = 0; c < record.Cells.size() && good; ++c) {
            const tw::MemberInfo* field = columns[c];
            const std::string& cell = record.Cells[c];
            // A cell of spaces is not empty: it fails as a number but is kept as a text.
            if (!field || cell.empty())
                continue;
            Converted converted = ConvertCell(cell, *field);
            // Tests the value against its field now, so a refused one costs only this row; a
            // failure in the final read would cost the whole table.
            tw::JsonReadContext check;
            if (converted.error.empty() && !field->Check(converted.value, check))
                converted.error = tw::Format("\"{0}\" 超出取值范围", cell);
            if (!converted.error.empty()) {
                skip(static_cast<int>(c) + 1, tw::Format("{0}：{1}", field->Name, converted.error));
                good = false;
                continue;
            }
            row.Add(field->Name, std::move(converted.value));
        }
        if (good)
            rows.Push(std::move(row));
    }

    // Counted before the rows are moved into the holder.
    const int count = static_cast<int>(rows.Items().size());
    tw::JsonValue holder = tw::JsonValue::MakeObject();
    holder.Add(rTable.Name, std::move(rows));
    tw::ReadResult read = tw::FromJsonValue(pObject, rType, holder);
    if (!read) {
        tw::Log::Error(tw::Format("数据表 {0}：{1}", rFileName, read.error));
        return 0;
    }
    return count;
}

void TableLoader::LoadTables(GameData& rData, const std::string& rFolder) {
    const tw::TypeInfo* type = tw::TypeOf<GameData>();
    if (!type) {
        tw::Log::Error("数据表：GameData 未注册，无法读取表格");
        return;
    }
    for (const tw::MemberInfo* m : type->SerializedFields()) {
        // Passes over other fields silently; LoadTable would log an error for each.
        if (m->DataKind != tw::ValueKind::List || !m->DataType ||
            m->DataType->Category() != tw::TypeCategory::Record) {
            continue;
        }
        // The resource path has no extension, and ".csv" is added only for messages: folder
        // "Tables" and field "Foo" load "Tables/Foo".
        const std::string path = rFolder + "/" + m->Name;
        tw::TextAsset* text = tw::Resources::LoadText(path);
        if (!text) {
            tw::Log::Warning(tw::Format("数据表 {0}.csv 不存在，{1} 保持原样", path, m->Name));
            continue;
        }
        // The count is dropped: a failed table has logged its reason, and the next one still
        // loads.
        LoadTable(&rData, *type, *m, path + ".csv", text->Text());
    }
}

}  // namespace Game::Tidewend
