/*
 * Settles the storage folder, vets file names and puts finished text on disk for the record
 * templates in the header. Save and Load check the name before joining it to root(), while
 * Save_FullPath hands the caller's path straight to WriteFile. The folder path is shared static
 * state, filled on first use, so InitializeRootForThreading has to run before other threads save
 * or load.
 */
#include "kova/gxml_serializer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/app.h"

namespace KOVA {
namespace {

std::string StorageFolder() {
    return (engine::App::persistentDataPath() / "SerializedStorage").string();
}

// Reads errno, so it must be called before another system call can change the value.
std::string SystemError(const char* what, const std::filesystem::path& path) {
    return std::string("GXMLSerializer: cannot ") + what + " " + path.string() + ": " +
           std::strerror(errno);
}

}  // namespace

void GXMLSerializer::InitializeRootForThreading() {
    subRoot = StorageFolder();
}

std::string GXMLSerializer::root() {
    if (subRoot.empty()) subRoot = StorageFolder();
    std::error_code error;
    // Tested on each call, so a folder deleted while the app runs is created again. A failure is
    // logged and the path is returned all the same.
    if (!std::filesystem::is_directory(subRoot, error)) {
        std::filesystem::create_directories(subRoot, error);
        if (error)
            engine::Log::Error("GXMLSerializer: cannot create the storage folder " + subRoot +
                               ": " + error.message());
    }
    return subRoot;
}

bool GXMLSerializer::FileExistsInGXMLRoot(const std::string& filename) {
    if (!PlainFileName(filename)) return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(root()) / filename, error);
}

bool GXMLSerializer::NotSerializable() {
    engine::Log::Error("Data Object passed on GXMLSerializer is not serializable");
    return false;
}

bool GXMLSerializer::PlainFileName(const std::string& filename) {
    // The explicit length 3 keeps the NUL character in the set; without it the literal would end
    // after the backslash. "a/b" and ".." are refused, "..a" passes.
    bool plain = !filename.empty() && filename != "." && filename != ".." &&
                 filename.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    if (!plain)
        engine::Log::Error("GXMLSerializer: refused the file name \"" + filename +
                           "\": it must name a file inside the storage folder, without folders");
    return plain;
}

std::string GXMLSerializer::ParseError(const pugi::xml_parse_result& result) {
    return std::string(result.description()) + " at offset " + std::to_string(result.offset);
}

std::string GXMLSerializer::ToAscii(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        // Skip the whole sequence of a character; a stray byte counts as one character.
        std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        std::size_t next = i + 1;
        // Only continuation bytes are skipped, so a cut-off sequence cannot swallow the next
        // character: bytes C3 A9 give "?", bytes C3 41 give "?A".
        while (next < text.size() && next < i + length &&
               (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        out += '?';
        i = next;
    }
    return out;
}

bool GXMLSerializer::WriteFile(const std::filesystem::path& path, const std::string& content,
                               bool overwrite) {
    std::error_code error;
    if (std::filesystem::exists(path, error) && !overwrite) {
        engine::Log::Error("File already exists");
        return false;
    }
    // The process id and this atomic counter give each call its own temporary name, so saves
    // running at once do not write into the same file.
    static std::atomic<unsigned> counter{0};
    // Short and apart from the target's name, so any name the folder takes can be saved.
    std::filesystem::path temporary =
        path.parent_path() /
        (".gxml-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::Log::Error(SystemError("write", temporary));
        return false;
    }
    bool ok = true;
    for (std::size_t written = 0; ok && written < content.size();) {
        // write may accept only part of the data, so each round continues after the bytes already
        // taken. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            written += static_cast<std::size_t>(n);
    }
    // The data must reach storage before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) engine::Log::Error(SystemError("write", temporary));
    // The descriptor is closed on both paths; ok only decides whether a close failure is logged on
    // top of an earlier one.
    if (::close(fd) != 0 && ok) {
        engine::Log::Error(SystemError("close", temporary));
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        engine::Log::Error(SystemError("replace", path));
        ok = false;
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace KOVA
