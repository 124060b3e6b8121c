/*
 * Defines the defaulted copy constructor here, where the text widget's full type is included.
 */
#include "game/run/get_enum.h"

#include "engine/ui/text.h"

GetEnum::GetEnum(const GetEnum& other) = default;
