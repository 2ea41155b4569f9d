#pragma once

// The bash completion and the man page of the program, written from its
// parser (`MakeParser`) when the program is built, so neither can list an
// option or subcommand the program lacks or miss one it has.

#include <CLI/CLI.hpp>

#include <map>
#include <string>
#include <vector>

namespace cli {

// A word a positional takes, with what it means.
struct Choice {
  std::string word;
  std::string description;
};

// The words of positionals whose parser does not list them, by "PATH NAME"
// ("report NAME": the report names, checked by the report command itself).
using PositionalChoices = std::map<std::string, std::vector<Choice>>;

// A bash completion script for `app`: function `_varsitron`, registered with
// `complete` for "varsitron". It offers at each point the subcommands and
// options that the help of the subcommand reached lists, and an option's or
// positional's value: the words of a `{a,b}` set or of `extra`, folders for
// a DIR, files for a FILE.
std::string BashCompletion(const CLI::App& app, const PositionalChoices& extra);

// The man page (section 1, man macros) of `app`: synopsis, description,
// the program's options, each subcommand with its options and positionals
// (with the words of `extra`), the exit status and the environment.
std::string ManPage(const CLI::App& app,
                    const PositionalChoices& extra,
                    const std::string& version);

}  // namespace cli
