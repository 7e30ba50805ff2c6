// The text layer's line reading on DOS files.
#pragma once

#include "platform/dos/dos.h"
#include "platform/text/text_stream.h"

#include <string>

// A text stream over a DOS file: on a handle the caller opened and closes,
// or on a path that the stream opens for reading and closes itself.
class DosTextInputStream : public TextInputStream {
public:
    explicit DosTextInputStream(int handle)
        : TextInputStream([this](char* b, unsigned n) { return dos::Read(Handle, b, n); }), Handle(handle)
    {
        if (Handle < 0)
            MarkFailed();
    }

    explicit DosTextInputStream(const std::string& path)
        : TextInputStream([this](char* b, unsigned n) { return dos::Read(Handle, b, n); }),
          Handle(dos::Open(path, dos::OpenRead)), Owned(true)
    {
        if (Handle < 0)
            MarkFailed();
    }

    ~DosTextInputStream() override { close(); }

    bool is_open() const { return Handle >= 0; }

    // Closes a file the stream opened; a borrowed handle is only let go.
    void close()
    {
        if (Owned && Handle >= 0)
            dos::Close(Handle);
        Handle = -1;
        Owned = false;
    }

private:
    int Handle;
    bool Owned = false;
};
