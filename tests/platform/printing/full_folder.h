#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>

#include "pdf_document_file.h"

// While it lives, the PDF files of the PDF file printer find only room for `room` more bytes:
// a write beyond writes what fits and the next one fails with `error`, as a file system that
// fills up answers. Room is made again when it goes.
class FullFolder {
public:
    explicit FullFolder(std::size_t room, int error = ENOSPC) : saved_(PdfFileSystem()), room_(room), error_(error) {
        PdfFileSystem().Write = [this](int fd, const void* data, size_t bytes) -> ssize_t {
            if (bytes > 0 && room_ == 0) {
                errno = error_;
                return -1;
            }
            const ssize_t written = saved_.Write(fd, data, std::min(bytes, room_));
            if (written > 0)
                room_ -= std::size_t(written);
            return written;
        };
    }
    ~FullFolder() { PdfFileSystem() = saved_; }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    // What a job that ran out of room says.
    static constexpr const char* Reason = "No space left on device";

private:
    PdfFileCalls saved_;
    std::size_t room_;
    int error_;
};
