/* The plain walker the listing is measured against: readdir + fstatat over
 * a tree, depth first, printing "path size" for every entry as
 * find -printf "%p %s\n" does, through one large stdio buffer. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char path[4096];

static void Walk(size_t len) {
  DIR* dir = opendir(path);
  if (dir == NULL) return;
  const int fd = dirfd(dir);
  struct dirent* d;
  while ((d = readdir(dir)) != NULL) {
    const char* n = d->d_name;
    if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
    struct stat st;
    if (fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const size_t nl = strlen(n);
    if (len + 1 + nl + 1 > sizeof path) continue;
    path[len] = '/';
    memcpy(path + len + 1, n, nl + 1);
    printf("%s %lld\n", path, (long long)st.st_size);
    if (S_ISDIR(st.st_mode)) Walk(len + 1 + nl);
    path[len] = '\0';
  }
  closedir(dir);
}

int main(int argc, char** argv) {
  static char out[1 << 16];
  setvbuf(stdout, out, _IOFBF, sizeof out);
  const char* root = argc > 1 ? argv[1] : ".";
  size_t len = strlen(root);
  if (len >= sizeof path) return 1;
  memcpy(path, root, len + 1);
  while (len > 1 && path[len - 1] == '/') path[--len] = '\0';
  Walk(len);
  return 0;
}
