#include "foundation/data/DataType.hpp"
