#pragma once

// The whole JPEG library: pictures, encoding and decoding, and atomic file writes.
#include "base/image.hpp"
#include "jpeg/codec.hpp"
#include "jpeg/jpeg_error.hpp"
#include "jpeg/jpeg_file.hpp"
