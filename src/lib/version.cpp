#include "lib/version.hpp"
