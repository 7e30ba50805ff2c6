// Short (8.3) names: a valid 8.3 name stands for itself, any other name gets
// an alias made from the name alone, so it stays put as files come and go;
// and the ANSI forms of host names that long names are shown in.
#include "platform/dos/internal.h"

#include "platform/text/text.h"

#include <unordered_set>

namespace dos::detail {

namespace {

constexpr char kBase32[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
constexpr unsigned kHashValues = 1u << 15;  // three base-32 digits

// Up to `count` name characters of `s`, upper-cased.
std::string ValidChars(const std::string& s, size_t count)
{
    std::string out;
    for (char c : s) {
        if (out.size() == count)
            break;
        if (IsShortNameChar(static_cast<unsigned char>(c)))
            out.push_back(text::AnsiUpper(c));
    }
    return out;
}

// Where the last extension starts: after the last dot, unless that dot
// opens the name (".profile" has none). npos when there is none.
size_t ExtensionDot(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == 0 ? std::string::npos : dot;
}

// A host name in ANSI, `substitute` for each character without an ANSI
// form and for a backslash. True when none was substituted.
bool AnsiFormOf(const std::string& utf8, char substitute, std::string& ansi)
{
    bool exact = text::AnsiFromUtf8(utf8, ansi, substitute);
    for (char& c : ansi)
        if (c == '\\') {
            c = substitute;
            exact = false;
        }
    return exact;
}

} // namespace

bool ShownLongName(const std::string& utf8, std::string& ansi)
{
    return AnsiFormOf(utf8, '?', ansi);
}

bool IsShortNameChar(unsigned char c)
{
    if (c >= 0x80)
        return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '(': case ')':
    case '-': case '@': case '^': case '_': case '`': case '{': case '}': case '~':
        return true;
    default:
        return false;
    }
}

bool IsValidShortName(const std::string& ansi)
{
    const size_t dot = ansi.find('.');
    const std::string base = ansi.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : ansi.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3)
        return false;
    if (dot != std::string::npos && ext.empty())
        return false;  // "name." would be taken as "NAME"
    for (char c : base + ext) {
        if (!IsShortNameChar(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

unsigned AliasHash(const std::string& utf8)
{
    uint32_t h = 0x811c9dc5u;
    for (const char c : utf8) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x01000193u;
    }
    // Folded so that every bit of the hash counts.
    return (h ^ (h >> 15) ^ (h >> 30)) & (kHashValues - 1);
}

std::string AliasWithHash(const std::string& ansi, unsigned hash)
{
    const size_t dot = ExtensionDot(ansi);
    std::string alias = ValidChars(ansi.substr(0, dot), 4);
    alias += '~';
    alias += kBase32[(hash >> 10) & 31];
    alias += kBase32[(hash >> 5) & 31];
    alias += kBase32[hash & 31];
    if (dot != std::string::npos) {
        const std::string ext = ValidChars(ansi.substr(dot + 1), 3);
        if (!ext.empty())
            alias += "." + ext;
    }
    return alias;
}

std::vector<std::string> AssignShortNames(const std::vector<Name>& names)
{
    std::vector<std::string> shortNames(names.size());
    std::unordered_set<std::string> taken;
    // Valid 8.3 names first: each is its own short name, unless an earlier
    // name took it (the same name in another case).
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].exact || !IsValidShortName(names[i].ansi))
            continue;
        std::string upper = text::ToUpper(names[i].ansi);
        if (taken.insert(upper).second)
            shortNames[i] = std::move(upper);
    }
    // Then the aliases, in name order; a clash moves the later name on to
    // the next free hash value. A name whose every value is taken gets none.
    std::unordered_map<std::string, unsigned> perShape;  // aliases given per "PROG~.EXT"
    std::string base;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!shortNames[i].empty())
            continue;
        if (names[i].exact)
            base = names[i].ansi;
        else
            AnsiFormOf(names[i].host, '_', base);
        const std::string shape = AliasWithHash(base, 0);
        unsigned& given = perShape[shape];
        if (given == kHashValues)
            continue;
        const unsigned hash = AliasHash(names[i].host);
        for (unsigned step = 0; step < kHashValues; ++step) {
            std::string alias = AliasWithHash(base, (hash + step) % kHashValues);
            if (taken.insert(alias).second) {
                shortNames[i] = std::move(alias);
                ++given;
                break;
            }
        }
    }
    return shortNames;
}

} // namespace dos::detail
