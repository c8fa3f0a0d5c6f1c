#pragma once

#include <string>

#include "engine/core/ordered_map.h"
#include "engine/io/json.h"

namespace velkor {

/// The parameters of an analytics or monitoring event, in the order they were given.
using EventParameters = OrderedMap<std::string, std::string>;

/// The members of a JSON object as texts, without its nulls. Booleans read "True" and "False".
EventParameters ToEventParameters(const Json& object);

/// One "key: value" line for each parameter.
std::string DescribeParameters(const EventParameters& parameters);

/// The parameters as the native bridge takes them: an object of texts, without empty keys and values.
Json HashMapFromDictionary(const EventParameters& parameters);

}  // namespace velkor
