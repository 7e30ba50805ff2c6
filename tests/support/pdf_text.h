// Reading a printed PDF file back: its text as `pdftotext -layout` lays it
// out (pages end with a form feed), or with each word's box.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace support {

inline std::string RunCapture(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The pages of a PDF file as text, laid out as printed.
inline std::vector<std::string> PdfPages(const std::string& path)
{
    const std::string text = RunCapture("pdftotext -layout '" + path + "' - 2>/dev/null");
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    return pages;
}

// A word's box on its page, in points from the page's top left corner.
struct PdfWord {
    int Page = 0;   // from 1
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    std::string Text;
};

inline std::vector<PdfWord> PdfWords(const std::string& path)
{
    const std::string html = RunCapture("pdftotext -bbox '" + path + "' - 2>/dev/null");
    std::vector<PdfWord> words;
    int page = 0;
    for (std::size_t at = 0; at < html.size();) {
        const std::size_t tag = html.find('<', at);
        if (tag == std::string::npos)
            break;
        if (html.compare(tag, 5, "<page") == 0) {
            ++page;
        } else if (html.compare(tag, 5, "<word") == 0) {
            PdfWord word;
            word.Page = page;
            std::sscanf(html.c_str() + tag, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &word.XMin,
                        &word.YMin, &word.XMax, &word.YMax);
            const std::size_t open = html.find('>', tag), close = html.find("</word>", tag);
            if (open != std::string::npos && close != std::string::npos)
                word.Text = html.substr(open + 1, close - open - 1);
            words.push_back(word);
        }
        at = tag + 1;
    }
    return words;
}

} // namespace support
