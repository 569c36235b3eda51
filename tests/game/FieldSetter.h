#pragma once

#include "tests/support/FieldSetter.h"

namespace game::test
{
using testing_support::FieldSetter;
}
