// Preloaded (LD_PRELOAD) into talvenor-render by the test of its ending mid-write: the sync of
// a picture's temporary (.talvenor-<hex>.tmp) first says "syncing" on the standard error, then
// takes up to ten seconds, in which the test asks the program to end (a loaded machine may take
// a while to see the word). Other syncs pass through.
#define _GNU_SOURCE
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int is_picture_temporary(int descriptor) {
  char link[64];
  char target[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
  const ssize_t length = readlink(link, target, sizeof target - 1);
  if (length <= 0) return 0;
  target[length] = '\0';
  const char* name = strrchr(target, '/');
  name = name ? name + 1 : target;
  const size_t size = strlen(name);
  return strncmp(name, ".talvenor-", 10) == 0 && size > 4 && strcmp(name + size - 4, ".tmp") == 0;
}

int fsync(int descriptor) {
  if (is_picture_temporary(descriptor)) {
    static const char message[] = "syncing\n";
    if (write(STDERR_FILENO, message, sizeof message - 1) < 0) return -1;
    struct timespec left = {10, 0};
    while (nanosleep(&left, &left) != 0) {
    }
  }
  return fdatasync(descriptor);
}
