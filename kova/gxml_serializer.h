#pragma once
// Plain records stored as XML files in the app's persistent storage, and converted to and
// from XML text. Files are written whole and safely: a crash mid-write keeps the old file.
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "kova/xml_record.h"

namespace KOVA {

class GXMLSerializer {
  public:
    // The usual extension; file names are used as given.
    static inline const std::string pDataFileExt = ".xml";
    // The storage folder once known.
    static inline std::string subRoot;

    // Fixes the storage folder now, on the main thread, so that other threads never ask the
    // engine for its data path.
    static void InitializeRootForThreading();
    // The storage folder, created when missing.
    static std::string root();
    static bool FileExistsInGXMLRoot(const std::string& filename);

    // `filename` must be a plain file name: the file always lies in the storage folder.
    template <class T>
    static bool Save(const T& dataObject, const std::string& filename) {
        if constexpr (!XmlSerializable<T>) {
            return NotSerializable();
        } else {
            if (!PlainFileName(filename)) return false;
            return WriteFile(std::filesystem::path(root()) / filename, ToText(dataObject), true);
        }
    }

    template <class T>
    static bool Save_FullPath(const T& dataObject, const std::string& fullFilePath,
                              bool overwrite = true) {
        if constexpr (!XmlSerializable<T>) {
            return NotSerializable();
        } else {
            return WriteFile(fullFilePath, ToText(dataObject), overwrite);
        }
    }

    // Empty when the file is missing, unreadable or holds no record of type T (all logged).
    template <class T>
    static std::optional<T> Load(const std::string& filename) {
        if (!PlainFileName(filename)) return std::nullopt;
        std::filesystem::path path = std::filesystem::path(root()) / filename;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            engine::Log::Error("File wasn't found!!");
            return std::nullopt;
        }
        if constexpr (!XmlSerializable<T>) {
            engine::Log::Error("Loading Failed, cause the type is not serializble!!");
            return std::nullopt;
        } else {
            pugi::xml_document document;
            pugi::xml_parse_result parsed = document.load_file(path.c_str());
            std::string reason;
            if (!parsed)
                reason = ParseError(parsed);
            else if (auto record = ReadXmlRecord<T>(document, reason))
                return record;
            engine::Log::Error("GXMLSerializer: cannot load " + path.string() + ": " + reason);
            return std::nullopt;
        }
    }

    template <class T>
    static std::optional<std::string> GetXMLString(const T& dataObject) {
        if constexpr (!XmlSerializable<T>) {
            NotSerializable();
            return std::nullopt;
        } else {
            return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + Body(dataObject);
        }
    }

    // Never fails to the caller: a failure is logged and gives no record.
    template <class T>
    static std::optional<T> GetObjectFromXML(const std::string& xmlString) {
        if constexpr (!XmlSerializable<T>) {
            engine::Log::Error("Loading Failed, cause the type is not serializble!!");
            return std::nullopt;
        } else {
            pugi::xml_document document;
            pugi::xml_parse_result parsed = document.load_buffer(
                xmlString.data(), xmlString.size(), pugi::parse_default, pugi::encoding_utf8);
            std::string reason;
            if (!parsed)
                reason = ParseError(parsed);
            else if (auto record = ReadXmlRecord<T>(document, reason))
                return record;
            engine::Log::Error("GXMLSerializer: " + reason);
            return std::nullopt;
        }
    }

    // Non-ASCII characters become "?", one for each character.
    static std::string ToAscii(const std::string& text);

  private:
    static bool NotSerializable();
    // Logs and refuses names that would leave the storage folder.
    static bool PlainFileName(const std::string& filename);
    static std::string ParseError(const pugi::xml_parse_result& result);
    // Writes a temporary file beside the target, then renames it over the target.
    static bool WriteFile(const std::filesystem::path& path, const std::string& content,
                          bool overwrite);

    template <class T>
    static std::string Body(const T& dataObject) {
        pugi::xml_document document;
        WriteXmlRecord(document, dataObject);
        std::ostringstream out;
        document.save(out, "  ", pugi::format_default | pugi::format_no_declaration,
                      pugi::encoding_utf8);
        return out.str();
    }
    template <class T>
    static std::string ToText(const T& dataObject) {
        return "<?xml version=\"1.0\" encoding=\"us-ascii\"?>\n" + ToAscii(Body(dataObject));
    }
};

}  // namespace KOVA
