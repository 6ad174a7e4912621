#include "platform/data/json_quick_reader.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/utf8.h"
#include "platform/data/json_text.h"

namespace frost {
namespace {

// Each depth's members and items as they are read, before they move into
// a block made to size. Kept by each thread from text to text, so that their
// room is made once; a list grown past the usual is let go after use.
struct ReadLists {
    std::array<std::vector<Json::object_t::value_type>, kMaxJsonDepth + 1> members;
    std::array<std::vector<Json>, kMaxJsonDepth + 1> items;

    template <class List>
    static void emptied(List& list) {
        if (list.capacity() > 1024)
            List().swap(list);
        else
            list.clear();
    }
    // After a text that was refused part way: what it left at every depth.
    void emptyAll() {
        for (auto& list : members) emptied(list);
        for (auto& list : items) emptied(list);
    }
};

// Reads one value at a time by recursive descent; the nesting limit bounds
// the recursion. Each function returns false at the first byte it does not
// take, which sends the whole text to the checking reader.
class QuickReader {
public:
    QuickReader(std::string_view text, ReadLists& lists)
        : p_(text.data()), end_(text.data() + text.size()), lists_(lists) {}

    bool document(Json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        return p_ == end_;
    }

private:
    bool at(char c) const { return p_ != end_ && *p_ == c; }

    static std::uint64_t word(const char* at) {
        std::uint64_t w = 0;
        std::memcpy(&w, at, 8);
        return w;
    }
    // How many of eight bytes, nonzero `flags` (a high bit per flagged byte)
    // come before the first flagged one, where the first byte in memory is
    // the lowest (on a machine that orders them the other way, none).
    static int before(std::uint64_t flags) {
        if constexpr (std::endian::native == std::endian::little) return std::countr_zero(flags) / 8;
        return 0;
    }

    // Content is written indented, half of it spaces: a run of them is
    // stepped over eight bytes at a time, up to its first other byte.
    void skipSpace() {
        for (;;) {
            if (end_ - p_ >= 8) {
                const std::uint64_t other = word(p_) ^ 0x2020202020202020u;  // zero bytes where spaces are
                if (other == 0) {
                    p_ += 8;
                    continue;
                }
                p_ += before(other);
            }
            if (p_ == end_ || (*p_ != ' ' && *p_ != '\n' && *p_ != '\r' && *p_ != '\t')) return;
            ++p_;
        }
    }

    // The bytes of eight that end a plain run of a string, flagged: a
    // quote, a backslash, a control character or a byte past ASCII. A test
    // may also flag a byte above a flagged one (a borrow), never below it,
    // so the lowest flag is a true one.
    static std::uint64_t endings(const char* at) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHighs = 0x8080808080808080u;
        const std::uint64_t w = word(at);
        const auto zeroIn = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
        return zeroIn(w ^ (kOnes * '"')) | zeroIn(w ^ (kOnes * '\\')) | ((w - kOnes * 0x20) & ~w & kHighs) |
               (w & kHighs);
    }
    static bool plainByte(char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
    }

    bool value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return depth < kMaxJsonDepth && object(out, depth + 1);
            case '[': return depth < kMaxJsonDepth && array(out, depth + 1);
            case '"':
                // Read into the value's own string: no text made and moved in.
                out = Json::value_t::string;
                return string(out.get_ref<std::string&>());
            case 't': return literal("true", out, Json(true));
            case 'f': return literal("false", out, Json(false));
            case 'n': return literal("null", out, Json());
            default: return number(out);
        }
    }

    bool literal(std::string_view word, Json& out, Json meaning) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        out = std::move(meaning);
        return true;
    }

    // An object's members and a list's items are read into the lists kept
    // for their depth, then moved into a block made to size: one allocation
    // for each, not one as each member comes or as a list doubles.
    bool object(Json& out, int depth) {
        auto& members = lists_.members[static_cast<std::size_t>(depth)];
        members.clear();  // what a read cut short by an exception left
        const bool read = entries('}', [&] {
            if (!at('"')) return false;
            auto& member = members.emplace_back();
            if (!string(member.first)) return false;
            skipSpace();
            if (!at(':')) return false;
            ++p_;
            skipSpace();
            return value(member.second, depth);
        });
        if (!read) return false;
        out = Json::object();
        // A name given twice keeps its last value, as the checking reader does.
        out.get_ref<Json::object_t&>().assignMembers(members);
        ReadLists::emptied(members);
        return true;
    }

    bool array(Json& out, int depth) {
        auto& items = lists_.items[static_cast<std::size_t>(depth)];
        items.clear();
        if (!entries(']', [&] { return value(items.emplace_back(), depth); })) return false;
        out = Json::array();
        out.get_ref<Json::array_t&>().assign(std::make_move_iterator(items.begin()),
                                             std::make_move_iterator(items.end()));
        ReadLists::emptied(items);
        return true;
    }

    // From the opening bracket: the entries of a list or an object, each read
    // by `entry`, separated by commas, up to `close`; no more of them than
    // the limit (the checking reader says so).
    template <class Entry>
    bool entries(char close, Entry entry) {
        ++p_;
        skipSpace();
        if (at(close)) {
            ++p_;
            return true;
        }
        for (std::size_t count = 1;; ++count) {
            if (count > kMaxJsonEntries || !entry()) return false;
            skipSpace();
            if (at(close)) {
                ++p_;
                return true;
            }
            if (!at(',')) return false;
            ++p_;
            skipSpace();
        }
    }

    // A quoted string, appended to `out` with its escapes undone; its bytes
    // must be well-formed UTF-8 without control characters.
    bool string(std::string& out) {
        ++p_;
        for (;;) {
            const char* plain = p_;
            while (end_ - p_ >= 8) {
                if (const std::uint64_t flags = endings(p_); flags != 0) {
                    p_ += before(flags);
                    break;
                }
                p_ += 8;
            }
            while (p_ != end_ && plainByte(*p_)) ++p_;
            out.append(plain, p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c == '\\') {
                if (!escape(out)) return false;
            } else if (c >= 0x80) {
                if (!multibyte(out)) return false;
            } else {
                return false;
            }
        }
    }

    bool escape(std::string& out) {
        ++p_;
        if (p_ == end_) return false;
        const char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/': out += c; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': return codePoint(out);
            default: return false;
        }
    }

    bool hex4(std::uint32_t& unit) {
        if (end_ - p_ < 4) return false;
        const auto [end, fault] = std::from_chars(p_, p_ + 4, unit, 16);
        if (fault != std::errc() || end != p_ + 4) return false;
        p_ += 4;
        return true;
    }

    // After "\u": one code point, a surrogate pair given as two escapes.
    bool codePoint(std::string& out) {
        std::uint32_t code = 0;
        if (!hex4(code) || (code >= 0xDC00 && code <= 0xDFFF)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // One character of two to four bytes, copied as it is: no overlong
    // forms, no surrogates, nothing past U+10FFFF.
    bool multibyte(std::string& out) {
        const std::size_t bytes = firstUtf8Character(std::string_view(p_, static_cast<std::size_t>(end_ - p_))).bytes;
        if (bytes < 2) return false;
        out.append(p_, bytes);
        p_ += bytes;
        return true;
    }

    bool digits() {
        const char* first = p_;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        return p_ != first;
    }

    // Whole numbers are kept as the checking reader keeps them: unsigned when
    // not negative, signed when negative; the rest as a double.
    bool number(Json& out) {
        const char* first = p_;
        const bool negative = at('-');
        if (negative) ++p_;
        if (at('0'))
            ++p_;
        else if (p_ == end_ || *p_ < '1' || *p_ > '9' || !digits())
            return false;
        bool whole = true;
        if (at('.')) {
            whole = false;
            ++p_;
            if (!digits()) return false;
        }
        if (at('e') || at('E')) {
            whole = false;
            ++p_;
            if (at('+') || at('-')) ++p_;
            if (!digits()) return false;
        }
        if (whole && negative) return convert<std::int64_t>(first, out);
        if (whole) return convert<std::uint64_t>(first, out);
        return convert<double>(first, out);
    }

    // A number that does not fit its kind is left to the checking reader,
    // which takes a whole number beyond 64 bits as a double and refuses a
    // fraction beyond a double's range.
    template <typename Number>
    bool convert(const char* first, Json& out) {
        Number n{};
        const auto [end, fault] = std::from_chars(first, p_, n);
        if (fault != std::errc() || end != p_) return false;
        out = n;
        return true;
    }

    const char* p_;
    const char* end_;
    ReadLists& lists_;
};

}  // namespace

bool quickReadJson(std::string_view text, Json& out) {
    thread_local ReadLists lists;
    if (QuickReader(text, lists).document(out)) return true;
    lists.emptyAll();
    return false;
}

}  // namespace frost
