#pragma once

#include <json/value.h>

#include <string>

class JsonRequest;

// A channel request of the game modes: autoreleased, codec 1, with its type and data; no handler yet.
JsonRequest* makeModeRequest(const std::string& type, const Json::Value& data);
