// Version-information blocks in the 16-bit and the 32-bit layout.
#include "platform/ver/version_block.h"

#include "platform/text/text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace ver {

using image::AlignUp4;
using image::CheckedAdd;
using image::ReadU16;
using image::ReadU32;
using image::StrictSubstr;

namespace {

constexpr uint32_t kFixedSignature = 0xFEEF04BD;
// Thirteen 32-bit fields, the size of VS_FIXEDFILEINFO.
constexpr unsigned kFixedSize = 52;
// Version trees are four levels deep; anything below this is dropped.
constexpr int kMaxDepth = 8;
constexpr uint16_t kUnicodeTextType = 1;
constexpr std::string_view kStringFileInfo = "StringFileInfo";

// ---- UTF-16 to Windows-1252 ---------------------------------------------

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// One character in Windows-1252, '?' when the code page has none for it.
char AnsiChar(char32_t cp)
{
    // ASCII is the same in both encodings, so the usual characters skip the detour through UTF-8.
    if (cp < 0x80)
        return static_cast<char>(cp);
    std::string utf8;
    AppendUtf8(utf8, cp);
    std::string ansi;
    // Exactly one byte must come back, so that each character of the source gives one byte of the
    // text.
    if (!text::AnsiFromUtf8(utf8, ansi) || ansi.size() != 1)
        return '?';
    return ansi[0];
}

// A surrogate pair is one character; a lone surrogate is a character
// without a form of its own.
std::string AnsiFromUtf16(const std::u16string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            // Steps over the low half, so the pair gives one '?' and not two.
            ++i;
            out.push_back('?');
        } else if (u >= 0xD800 && u < 0xE000) {
            out.push_back('?');
        } else {
            out.push_back(AnsiChar(u));
        }
    }
    return out;
}

// UTF-16 units from `offset` up to a NUL or `end`; `terminated` says
// whether the NUL was met.
std::u16string ReadUtf16(ByteSpan block, uint64_t offset, uint64_t end, uint64_t& after, bool& terminated)
{
    std::u16string s;
    terminated = false;
    uint64_t at = offset;
    uint16_t unit = 0;
    // Both bytes of a unit must lie before `end`; an odd last byte is left unread.
    while (at + 2 <= end && ReadU16(block, at, unit)) {
        at += 2;
        if (unit == 0) {
            terminated = true;
            break;
        }
        s.push_back(static_cast<char16_t>(unit));
    }
    // `after` lies just past the NUL when there was one, which is where the padding before a value
    // starts.
    after = at;
    return s;
}

// ---- the 32-bit layout ------------------------------------------------------

struct Node {
    // A node read from the Unicode block with its texts already converted. It holds no lengths,
    // since WriteAnsiNode works them out anew for the narrower layout.
    std::string key;             // ANSI
    std::vector<uint8_t> value;  // as it goes into the 16-bit block
    std::vector<Node> children;
};

// The 32-bit node at `offset`, which must end by `limit`. Strings (the
// children of a string table under StringFileInfo) become ANSI texts;
// other values are copied as they are.
bool ParseUnicodeNode(ByteSpan block, uint64_t offset, uint64_t limit, int depth, bool underStringFileInfo,
                      Node& out, uint64_t& end)
{
    uint16_t length = 0;
    uint16_t valueLength = 0;
    uint16_t type = 0;
    if (!ReadU16(block, offset, length) || !ReadU16(block, offset + 2, valueLength) ||
        !ReadU16(block, offset + 4, type))
        return false;
    end = offset + length;
    // Six bytes of header and the two of the key's NUL make 8. The minimum also makes each child
    // move the caller's walk forward, and the limit keeps a child inside its parent.
    if (length < 8 || end > limit)  // the header and at least an empty key
        return false;

    uint64_t keyEnd = 0;
    bool terminated = false;
    const std::u16string key = ReadUtf16(block, offset + 6, end, keyEnd, terminated);
    if (!terminated)
        return false;
    out.key = AnsiFromUtf16(key);
    // Only the root's direct children decide this; deeper nodes take the flag handed down, so a
    // string knows which branch it is in.
    if (depth == 1)
        underStringFileInfo = text::EqualNoCase(out.key, kStringFileInfo);

    // Offsets are aligned from the start of the block, not of the node. For a root with the key
    // VS_VERSION_INFO, 6 bytes of header and 32 of key end at 38, so the value is at 40.
    const uint64_t valueAt = AlignUp4(keyEnd);
    // The padding can reach past the end of a node without a value, and an unsigned subtraction
    // would then wrap.
    const uint64_t room = valueAt < end ? end - valueAt : 0;
    // Root 0, StringFileInfo 1, string table 2, string 3.
    const bool isText = underStringFileInfo && depth == 3;
    // Texts count their length in characters, other values in bytes.
    const uint64_t valueBytes = (isText || type == kUnicodeTextType) ? 2 * uint64_t(valueLength) : valueLength;
    if (isText) {
        // An empty string keeps an empty value and so a stored length of 0, which QueryAnsiBlock
        // answers with its own empty text.
        if (valueLength > 0) {
            uint64_t ignored = 0;
            const std::string value =
                AnsiFromUtf16(ReadUtf16(block, valueAt, valueAt + std::min(valueBytes, room), ignored, terminated));
            out.value.assign(value.begin(), value.end());
            // The NUL is part of the value and is counted: "1.0" is stored with length 4.
            out.value.push_back(0);
        }
    } else {
        // A value length that runs past the node is cut to what the node holds.
        const uint64_t copied = std::min(valueBytes, room);
        if (copied > 0)
            out.value.assign(block.data + valueAt, block.data + valueAt + copied);
    }

    if (depth >= kMaxDepth)
        return true;
    // Uses the stated length, not the cut one: a 52-byte value at 40 puts the children at 92, and
    // a value that overruns the node puts them past `end`, so none are read.
    uint64_t childAt = AlignUp4(valueAt + valueBytes);
    while (childAt + 6 <= end) {
        Node child;
        uint64_t childEnd = 0;
        // A broken child ends the list, but the node and the children read before it are kept.
        if (!ParseUnicodeNode(block, childAt, end, depth + 1, underStringFileInfo, child, childEnd))
            break;
        out.children.push_back(std::move(child));
        childAt = AlignUp4(childEnd);
    }
    return true;
}

void PadTo4(std::vector<uint8_t>& out)
{
    out.resize(AlignUp4(out.size()), 0);
}

void Put16At(std::vector<uint8_t>& out, size_t at, uint16_t v)
{
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Appends `node` in the 16-bit layout; false when it outgrows 16 bits.
bool WriteAnsiNode(const Node& node, std::vector<uint8_t>& out)
{
    // Padding goes in before `start` is taken, so it belongs to the parent's length and not to
    // this node's. Since `out` begins with the root, its size serves as the offset in the block.
    PadTo4(out);
    const size_t start = out.size();
    // Room for the two length words, which are filled in once the value and the children are
    // written and the total is known.
    out.resize(start + 4, 0);
    out.insert(out.end(), node.key.begin(), node.key.end());
    out.push_back(0);
    if (!node.value.empty()) {
        PadTo4(out);
        out.insert(out.end(), node.value.begin(), node.value.end());
    }
    for (const Node& child : node.children) {
        if (!WriteAnsiNode(child, out))
            return false;
    }
    const size_t length = out.size() - start;
    // A node's length includes its children, so a total that fits 16 bits means the value's size
    // below fits too.
    if (length > 0xFFFF)
        return false;
    Put16At(out, start, static_cast<uint16_t>(length));
    Put16At(out, start + 2, static_cast<uint16_t>(node.value.size()));
    return true;
}

// ---- the 16-bit layout ------------------------------------------------------

struct AnsiNode {
    // Positions are offsets from the start of the block, and `key` points into the block, so a
    // node is usable only as long as the block is.
    uint64_t end = 0;
    std::string_view key;
    uint64_t valueAt = 0;
    uint16_t valueLength = 0;
    uint64_t childrenAt = 0;
};

bool ReadAnsiNode(ByteSpan block, uint64_t offset, uint64_t limit, AnsiNode& node)
{
    uint16_t length = 0;
    if (!ReadU16(block, offset, length) || !ReadU16(block, offset + 2, node.valueLength))
        return false;
    node.end = offset + length;
    if (length < 5 || node.end > limit)  // the header and at least an empty key
        return false;
    const uint8_t* key = block.data + offset + 4;
    const void* nul = std::memchr(key, 0, node.end - offset - 4);
    if (!nul)
        return false;
    node.key = std::string_view(reinterpret_cast<const char*>(key),
                                static_cast<std::size_t>(static_cast<const uint8_t*>(nul) - key));
    node.valueAt = AlignUp4(offset + 4 + node.key.size() + 1);
    node.childrenAt = AlignUp4(node.valueAt + node.valueLength);
    return true;
}

bool FindAnsiChild(ByteSpan block, const AnsiNode& parent, std::string_view key, AnsiNode& found)
{
    // Every child is at least 5 bytes long, so the walk moves on each time.
    uint64_t at = parent.childrenAt;
    while (at + 4 <= parent.end) {
        AnsiNode child;
        // Without a valid length there is no way to reach the next child, so a broken one ends the
        // search.
        if (!ReadAnsiNode(block, at, parent.end, child))
            return false;
        if (text::EqualNoCase(child.key, key)) {
            found = child;
            return true;
        }
        at = AlignUp4(child.end);
    }
    return false;
}

// Empty pieces are dropped: "\" and "" give no parts, and a leading or doubled backslash makes no
// difference. The parts point into `path`.
std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t at = 0;
    while (at <= path.size()) {
        size_t next = path.find('\\', at);
        if (next == std::string_view::npos)
            next = path.size();
        if (next > at)
            parts.push_back(path.substr(at, next - at));
        at = next + 1;
    }
    return parts;
}

} // namespace

// Checks the root's header and key only; children are checked as a query walks them. `length` can
// be less than the data given, when bytes follow the block.
bool CheckAnsiBlock(ByteSpan data, size_t& length)
{
    AnsiNode root;
    if (!ReadAnsiNode(data, 0, data.size, root))
        return false;
    length = static_cast<size_t>(root.end);
    return true;
}

bool ConvertUnicodeBlock(ByteSpan data, std::vector<uint8_t>& block16)
{
    Node root;
    uint64_t end = 0;
    if (!ParseUnicodeNode(data, 0, data.size, 0, false, root, end))
        return false;
    // Built aside, so block16 keeps its contents when the tree does not fit.
    std::vector<uint8_t> out;
    if (!WriteAnsiNode(root, out))
        return false;
    block16 = std::move(out);
    return true;
}

bool QueryAnsiBlock(const uint8_t* block, const char* path, const uint8_t*& value, unsigned& length)
{
    static const uint8_t kEmptyText[1] = {0};
    if (!block || !path)
        return false;
    ByteSpan span{block, 2};
    uint16_t rootLength = 0;
    if (!ReadU16(span, 0, rootLength))
        return false;
    span.size = rootLength;
    AnsiNode node;
    if (!ReadAnsiNode(span, 0, span.size, node))
        return false;

    const std::vector<std::string_view> parts = SplitPath(path);
    for (std::string_view part : parts) {
        AnsiNode child;
        if (!FindAnsiChild(span, node, part, child))
            return false;
        node = child;
    }

    const uint64_t room = node.valueAt < node.end ? node.end - node.valueAt : 0;
    const unsigned stored = static_cast<unsigned>(std::min<uint64_t>(node.valueLength, room));
    if (parts.empty()) {
        // A value stored shorter than 52 bytes is fixed information as
        // far as it goes, once it holds the signature; a value the node
        // cuts (a block copied into a short buffer) gives none.
        const unsigned wanted = std::min<unsigned>(node.valueLength, kFixedSize);
        uint32_t signature = 0;
        if (wanted < sizeof signature || stored < wanted || !ReadU32(span, node.valueAt, signature)
            || signature != kFixedSignature)
            return false;
        value = block + node.valueAt;
        length = wanted;
        return true;
    }
    const bool isText = parts.size() == 3 && text::EqualNoCase(parts[0], kStringFileInfo);
    if (isText && node.valueLength == 0) {
        value = kEmptyText;
        length = 0;
        return true;
    }
    // A text is handed out only with its NUL inside its node.
    if (isText && (room == 0 || !std::memchr(block + node.valueAt, 0, static_cast<size_t>(room))))
        return false;
    value = block + std::min(node.valueAt, node.end);
    length = stored;
    return true;
}

} // namespace ver
