#pragma once

#include <json/json.h>
#include <rapidjson/document.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/AsyncFileLoader.h"

// Readers and the writer of the game's JSON files.

// Reads a file through the search path and parses it; a file that is not JSON may be Base64 text of a
// zlib or gzip stream of JSON. False for a missing, empty or unreadable file.
bool loadJsonFile(const char* path, Json::Value& out);
bool loadJsonFile(const std::string& path, Json::Value& out);

// Reads on the loader's worker and parses on the main thread; the callback runs also when parsing failed
// (a null value, or a document with its parse error). No Base64 step. The document, texts included, lasts only
// while the callback runs: copy out what is kept.
void loadJsonFileAsync(const char* path, std::function<void(Json::Value)> callback);
void loadJsonFileAsync(const char* path, AsyncFileLoader& loader, std::function<void(Json::Value)> callback);
void loadJsonFileAsync(const char* path, std::function<void(const rapidjson::Document&)> callback);
void loadJsonFileAsync(const char* path, AsyncFileLoader& loader,
                       std::function<void(const rapidjson::Document&)> callback);

// Parses JSON held in memory (a reply body); false when it is absent, empty or not JSON.
bool readJsonData(std::vector<char>* bytes, Json::Value& out);
bool readJsonData(const char* text, std::size_t size, Json::Value& out);
// The same, read over what out holds, whose objects are reused where the text has their shape again
// (JsonValueReader::readOver): out ends as the value read, or null when the text is not JSON.
bool readJsonDataOver(const char* text, std::size_t size, Json::Value& out);
// Always true: the caller reads the document's parse error.
bool readJsonData(std::vector<char>* bytes, rapidjson::Document& out);

// The value as compact JSON text, one line.
std::string compactJsonText(const Json::Value& value);

// Writes the value as one compact line and a line feed, through a temporary file renamed over path; false,
// with any old file left as it was, when anything fails.
bool saveJsonFile(const std::string& path, const Json::Value& value);
