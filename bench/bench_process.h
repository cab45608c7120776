#pragma once
// A child process's standard output read as it comes, for baselines that
// time a plain tool (cat, grep) against ours.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <vector>

extern char **environ;

namespace tavix_bench {

// Runs p_asaArgv (looked up on PATH) and hands each block it writes to its
// standard output to p_OnBlock(data, size); false when it could not start.
template <class F>
bool bReadCommand(const std::vector<std::string> &p_asaArgv, F &&p_OnBlock) {
  int aiPipe[2];
  if (pipe2(aiPipe, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_adddup2(&Actions, aiPipe[1], 1);
  std::vector<char *> alpArgv;
  for (const std::string &sa : p_asaArgv) alpArgv.push_back(const_cast<char *>(sa.c_str()));
  alpArgv.push_back(nullptr);
  pid_t iPid = 0;
  const int iErr = posix_spawnp(&iPid, alpArgv[0], &Actions, nullptr, alpArgv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  close(aiPipe[1]);
  if (iErr == 0) {
    std::vector<char> Buffer(1 << 16);
    ssize_t iRead;
    while ((iRead = read(aiPipe[0], Buffer.data(), Buffer.size())) > 0)
      p_OnBlock(Buffer.data(), static_cast<std::size_t>(iRead));
    int iStatus = 0;
    waitpid(iPid, &iStatus, 0);
  }
  close(aiPipe[0]);
  return iErr == 0;
}

}  // namespace tavix_bench
