/*
 * Writes the bash completion script and the man page from the CLI11 parser itself, so both follow
 * the options the program really has. CommandTree flattens the parser into commands with their
 * paths, and BashCompletion and ManPage walk that list. For completion, the facts about a command
 * become shell `case` functions keyed by path, which the fixed script body calls while it reads
 * the typed words. For the man page, they become roff text, escaped by Roff on its way out.
 * PositionalChoices adds the words a positional accepts that the parser does not know, such as
 * report names.
 */
#include "cli/shell_docs.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "cli/command_line.h"

namespace cli {

namespace {

// One command of the tree: the program ("") or a subcommand path ("bet add").
struct Command {
  // Words joined by single spaces, without the program's name. The script builds its own path the
  // same way, so the two have to match letter for letter.
  std::string path;
  // Not owned: the parser must outlive the list.
  const CLI::App* app;
};

std::vector<const CLI::App*> SubcommandsOf(const CLI::App& app) {
  // Option groups are nameless apps of CLI11; they are no subcommands.
  return app.get_subcommands([](const CLI::App* sub) { return !sub->get_name().empty(); });
}

// The program and every subcommand, each before those below it.
std::vector<Command> CommandTree(const CLI::App& app) {
  std::vector<Command> tree;
  // Used as a stack whose top is the front.
  std::vector<Command> pending = {{"", &app}};
  while (!pending.empty()) {
    // Copied, because the erase on the next line destroys the element.
    Command command = pending.front();
    pending.erase(pending.begin());
    tree.push_back(command);
    std::vector<Command> below;
    for (const CLI::App* sub : SubcommandsOf(*command.app)) {
      below.push_back({(command.path.empty() ? "" : command.path + " ") + sub->get_name(), sub});
    }
    // Going in at the front, in their own order, puts subcommands ahead of their parent's
    // siblings: with "bet" and "report" pending, taking "bet" leaves "bet add", "report".
    pending.insert(pending.begin(), below.begin(), below.end());
  }
  return tree;
}

// An option with both a dashed name and a positional name counts here and not in Positionals, so
// no option is listed twice.
std::vector<const CLI::Option*> NamedOptions(const CLI::App& app) {
  return app.get_options([](const CLI::Option* opt) { return opt->nonpositional(); });
}

std::vector<const CLI::Option*> Positionals(const CLI::App& app) {
  return app.get_options([](const CLI::Option* opt) { return !opt->nonpositional(); });
}

// "-h", "--help": the names an option answers to, as typed.
std::vector<std::string> TypedNames(const CLI::Option& opt) {
  // Short names come first and long ones last; OptionEntry relies on this when it takes the last
  // name.
  std::vector<std::string> names;
  for (const std::string& s : opt.get_snames()) {
    names.push_back("-" + s);
  }
  for (const std::string& l : opt.get_lnames()) {
    names.push_back("--" + l);
  }
  return names;
}

// A flag expects no items, so its maximum is 0.
bool TakesValue(const CLI::Option& opt) {
  return opt.get_items_expected_max() > 0;
}

// CLI11 writes an option's type as its value's name followed by each check's
// description, ':' between: "INT:INT in [1 - 16]", "TEXT:{text,csv,json}".
std::vector<std::string> TypeParts(const CLI::Option& opt) {
  std::vector<std::string> parts;
  const std::string type = opt.get_type_name();
  size_t start = 0;
  // The `<=` lets an empty type through once, giving one empty part. The result is therefore never
  // empty, which ValueName needs for its front().
  while (start <= type.size()) {
    const size_t colon = type.find(':', start);
    parts.push_back(
        type.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) {
      break;
    }
    start = colon + 1;
  }
  return parts;
}

std::string ValueName(const CLI::Option& opt) {
  return TypeParts(opt).front();
}

// The words of a `{a,b,c}` check, or none.
std::vector<std::string> MemberWords(const CLI::Option& opt) {
  for (const std::string& part : TypeParts(opt)) {
    // The size test comes first because front() and back() need a character to look at.
    if (part.size() >= 2 && part.front() == '{' && part.back() == '}') {
      std::vector<std::string> words;
      const std::string_view inner = std::string_view(part).substr(1, part.size() - 2);
      size_t start = 0;
      while (start <= inner.size()) {
        // With no comma left, find gives npos and min turns it into the end of the text. For
        // "text,csv,json" (13 characters) the words start at 0, 5 and 9; start then becomes 14 and
        // the loop ends.
        const size_t comma = std::min(inner.find(',', start), inner.size());
        words.emplace_back(inner.substr(start, comma - start));
        start = comma + 1;
      }
      return words;
    }
  }
  return {};
}

// Nothing can be escaped inside single quotes, so a quote in the text closes them, is written with
// a backslash and opens them again: it's becomes 'it'\''s'.
std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

std::string Joined(const std::vector<std::string>& words, std::string_view between) {
  std::string joined;
  for (const std::string& word : words) {
    joined += (joined.empty() ? "" : std::string(between)) + word;
  }
  return joined;
}

// What the completion offers for a value: "words W...", "dir", "file" or
// "any" (nothing to offer, but the next word is the value).
std::string ValueKind(const CLI::Option& opt,
                      std::string_view name,
                      const std::vector<std::string>& extra) {
  // Words win over the value's name: an option with a fixed list offers that list even if its
  // value is called DIR.
  std::vector<std::string> words = MemberWords(opt);
  words.insert(words.end(), extra.begin(), extra.end());
  if (!words.empty()) {
    return "words " + Joined(words, " ");
  }
  if (name == "DIR") {
    return "dir";
  }
  // A prefix test, so a name such as FILES also completes as a file, while DIR has to match whole.
  if (name.starts_with("FILE")) {
    return "file";
  }
  return "any";
}

// One `case` arm per entry: pattern ) echo value ;;
std::string CaseFunction(std::string_view name,
                         std::string_view comment,
                         std::string_view subject,
                         const std::vector<std::pair<std::string, std::string>>& arms) {
  // The subject is put in as it is, so the caller passes it with its shell quotes. There is no
  // default arm: an unknown key prints nothing, which _varsitron_find_value takes as a sign to
  // look one level up.
  std::string text = "# " + std::string(comment) + "\n" + std::string(name) + "() {\n  case " +
                     std::string(subject) + " in\n";
  for (const auto& [pattern, value] : arms) {
    // Quoting the pattern keeps the '|' in a key such as "report|--week" a plain character; bare,
    // it would separate two patterns.
    text += "    " + ShellQuoted(pattern) + ") echo " + ShellQuoted(value) + " ;;\n";
  }
  return text + "  esac\n}\n\n";
}

// The part of the script that does not depend on the parser: walks the words
// before the cursor to the subcommand they reach, then offers what fits.
constexpr std::string_view kCompletionBody =
    R"bash(# The kind of value option $2 takes at path $1, looked up at the path and
# then above it (the program's options may follow a subcommand); nothing
# for a flag.
_varsitron_find_value() {
  local path=$1 kind
  while :; do
    kind=$(_varsitron_option_value "$path" "$2")
    if [[ -n $kind || -z $path ]]; then
      echo "$kind"
      return
    fi
    if [[ $path == *' '* ]]; then path=${path% *}; else path=''; fi
  done
}

_varsitron_offer() {
  local kind=$1 cur=$2
  case $kind in
    words\ *) mapfile -t COMPREPLY < <(compgen -W "${kind#words }" -- "$cur") ;;
    dir)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      ;;
    file)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      ;;
    *) COMPREPLY=() ;;
  esac
}

_varsitron() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local path='' positional=0 value='' i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -n $value ]]; then
      # "--season=DIR" reaches here as "--season" "=" "DIR".
      [[ $word == '=' ]] || value=''
      continue
    fi
    if [[ $word == -?* ]]; then
      value=$(_varsitron_find_value "$path" "$word")
    elif [[ " $(_varsitron_subcommands "$path") " == *" $word "* ]]; then
      path=${path:+$path }$word
      positional=0
    else
      ((positional++))
    fi
  done
  [[ $cur == '=' ]] && cur=''
  if [[ -n $value ]]; then
    _varsitron_offer "$value" "$cur"
  elif [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_varsitron_options "$path")" -- "$cur")
  else
    local kind
    kind=$(_varsitron_positional "$path" "$positional")
    if [[ -z $kind ]]; then
      kind="words $(_varsitron_subcommands "$path")"
    fi
    _varsitron_offer "$kind" "$cur"
  fi
}

complete -F _varsitron varsitron
)bash";

// Text for the man macros: backslashes and minus signs escaped (so options
// read as typed), characters beyond ASCII as their code points.
std::string Roff(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\') {
      out += "\\e";
    } else if (byte == '-') {
      out += "\\-";
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else {
      // The first byte of a UTF-8 character tells its length. Shifting 0x7F by that length leaves
      // the mask for the byte's own bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4.
      const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      uint32_t code = byte & (0x7F >> length);
      // Each further byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9, written
      // \[u00E9]. The bound on i keeps a character cut off at the end of the text from being read
      // past it.
      for (int k = 1; k < length && i + 1 < text.size(); ++k) {
        code = (code << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
      }
      // Room enough: four bytes carry at most 21 bits, six hex digits, so the longest escape is 10
      // characters and the closing zero.
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\[u%04X]", static_cast<unsigned>(code));
      out += escaped;
    }
  }
  return out;
}

// One input line of text; a leading '.' or '\'' would read as a request.
std::string RoffLine(std::string_view text) {
  // Roff leaves a dot and a quote as they are, so the test may look at the escaped line. The \&
  // put before them prints nothing.
  const std::string line = Roff(text);
  return (line.starts_with('.') || line.starts_with('\'') ? "\\&" : "") + line + "\n";
}

// Escapes its text itself, so it takes plain text, and its result must not go through Roff or
// RoffLine again: the backslashes of the font changes would be printed.
std::string Bold(std::string_view text) {
  return "\\fB" + Roff(text) + "\\fR";
}

std::string Italic(std::string_view text) {
  return "\\fI" + Roff(text) + "\\fR";
}

// "varsitron report [OPTIONS] NAME", as the command's help writes it.
std::string Usage(const Command& command) {
  std::string usage = Bold("varsitron" + (command.path.empty() ? "" : " " + command.path)) + " [" +
                      Italic("OPTIONS") + "]";
  for (const CLI::Option* opt : Positionals(*command.app)) {
    const std::string name = Italic(opt->get_name());
    // Square brackets mark what may be left out, here and for the subcommand below.
    usage += " " + (opt->get_required() ? name : "[" + name + "]");
  }
  if (!SubcommandsOf(*command.app).empty()) {
    const std::string sub = Italic("SUBCOMMAND");
    usage += " " + (command.app->get_require_subcommand_min() > 0 ? sub : "[" + sub + "]");
  }
  return usage;
}

std::string OptionEntry(const CLI::Option& opt) {
  std::string head;
  for (const std::string& name : TypedNames(opt)) {
    head += (head.empty() ? "" : ", ") + Bold(name);
  }
  if (TakesValue(opt)) {
    head += " " + Italic(ValueName(opt));
  }
  std::string text = opt.get_description();
  // Gives the description its full stop so that the sentences added below can follow it.
  if (!text.empty() && !text.ends_with('.')) {
    text += ".";
  }
  if (opt.get_required()) {
    text += " Required.";
  }
  std::vector<std::string> excluded;
  for (const CLI::Option* other : opt.get_excludes()) {
    // The last name is the long one where there is one. This needs the excluded option to have a
    // dashed name.
    excluded.push_back(TypedNames(*other).back());
  }
  // CLI11 keeps the excluded options in a set of pointers, whose order depends on addresses.
  // Sorting by name makes the page come out the same from run to run.
  std::sort(excluded.begin(), excluded.end());
  if (!excluded.empty()) {
    text += " Not with " + Joined(excluded, " or ") + ".";
  }
  // .TP takes the next input line as the tag and what follows as its indented text. The head is
  // already escaped, so only the text goes through RoffLine.
  return ".TP\n" + head + "\n" + RoffLine(text);
}

}  // namespace

std::string BashCompletion(const CLI::App& app, const PositionalChoices& extra) {
  std::vector<std::pair<std::string, std::string>> subcommands, options, values, positionals;
  for (const Command& command : CommandTree(app)) {
    std::vector<std::string> names;
    for (const CLI::App* sub : SubcommandsOf(*command.app)) {
      names.push_back(sub->get_name());
    }
    // A command without subcommands gets no arm, so the script's lookup prints nothing and the
    // words after it count as positionals.
    if (!names.empty()) {
      subcommands.emplace_back(command.path, Joined(names, " "));
    }
    std::vector<std::string> typed;
    for (const CLI::Option* opt : NamedOptions(*command.app)) {
      for (const std::string& name : TypedNames(*opt)) {
        typed.push_back(name);
        if (TakesValue(*opt)) {
          // One arm per typed name, so a short and a long name both work. `report --format` gives
          // the key "report|--format" and the value "words text csv json". Flags get no arm, which
          // is how the script knows that no value follows.
          values.emplace_back(command.path + "|" + name, ValueKind(*opt, ValueName(*opt), {}));
        }
      }
    }
    options.emplace_back(command.path, Joined(typed, " "));
    // Counts from 0 like the script's own `positional`, which goes back to 0 when a subcommand is
    // reached.
    int index = 0;
    for (const CLI::Option* opt : Positionals(*command.app)) {
      std::vector<std::string> words;
      // The key is the path, a space and the positional's name: "report NAME". For a positional of
      // the program itself the path is empty, so the key starts with the space.
      if (const auto found = extra.find(command.path + " " + opt->get_name());
          found != extra.end()) {
        for (const Choice& choice : found->second) {
          words.push_back(choice.word);
        }
      }
      positionals.emplace_back(command.path + "|" + std::to_string(index++),
                               ValueKind(*opt, opt->get_name(), words));
    }
  }
  return "# bash completion for varsitron, written from the program's own parser when it\n"
         "# was built: the subcommands, the options each one's --help lists, and their "
         "values.\n\n" +
         CaseFunction("_varsitron_subcommands", "The subcommands below path $1 (\"\" the program).",
                      "\"$1\"", subcommands) +
         CaseFunction("_varsitron_options", "The options the help of path $1 lists.", "\"$1\"",
                      options) +
         CaseFunction("_varsitron_option_value",
                      "The kind of value option $2 of path $1 takes: words W..., dir, file or any.",
                      "\"$1|$2\"", values) +
         CaseFunction("_varsitron_positional", "The kind of positional $2 (from 0) of path $1.",
                      "\"$1|$2\"", positionals) +
         std::string(kCompletionBody);
}

std::string ManPage(const CLI::App& app,
                    const PositionalChoices& extra,
                    const std::string& version) {
  const std::vector<Command> tree = CommandTree(app);
  std::string description = app.get_description();
  // "Varsitron: handicapping one college-football season." names the page.
  const size_t colon = description.find(": ");
  // Skips the colon and the space after it, leaving "handicapping one college-football season."
  // for the line below to take the full stop from. A description without ": " is used whole.
  std::string summary = colon == std::string::npos ? description : description.substr(colon + 2);
  if (summary.ends_with('.')) {
    summary.pop_back();
  }
  std::string page = ".TH VARSITRON 1 \"\" \"varsitron " + Roff(version) + "\" \"User Commands\"\n";
  // Options are words to type: not hyphenated, lines not stretched.
  page += ".nh\n.ad l\n";
  page += ".SH NAME\nvarsitron \\- " + Roff(summary) + "\n";
  page += ".SH SYNOPSIS\n";
  bool first = true;
  for (const Command& command : tree) {
    // Lists the program and the commands that have nothing below them. A command that merely
    // groups others is left out here but still gets its section under SUBCOMMANDS.
    if (SubcommandsOf(*command.app).empty() || command.path.empty()) {
      // .br starts a new line; without it roff would run the usages together as one paragraph.
      page += (first ? "" : ".br\n") + Usage(command) + "\n";
      first = false;
    }
  }
  page += ".SH DESCRIPTION\n" + RoffLine(description) + ".PP\n" + RoffLine(app.get_footer());
  page += ".PP\nEach subcommand's " + Bold("--help") +
          " lists its options; the program's options may also follow the subcommand.\n";
  page += ".SH OPTIONS\n";
  for (const CLI::Option* opt : NamedOptions(app)) {
    page += OptionEntry(*opt);
  }
  page += ".SH SUBCOMMANDS\n";
  for (const Command& command : tree) {
    // The program's own options already stand under OPTIONS.
    if (command.path.empty()) {
      continue;
    }
    page += ".SS " + Roff("varsitron " + command.path) + "\n" + Usage(command) + "\n.PP\n" +
            RoffLine(command.app->get_description());
    for (const CLI::Option* opt : Positionals(*command.app)) {
      page += ".TP\n" + Italic(opt->get_name()) + "\n" + RoffLine(opt->get_description());
      if (const auto found = extra.find(command.path + " " + opt->get_name());
          found != extra.end()) {
        // .RS and .RE indent the choices below their positional. They have to stay paired, or the
        // rest of the page would stay indented.
        page += ".RS\n";
        for (const Choice& choice : found->second) {
          page += ".TP\n" + Bold(choice.word) + "\n" + RoffLine(choice.description);
        }
        page += ".RE\n";
      }
    }
    for (const CLI::Option* opt : NamedOptions(*command.app)) {
      // --help is described once for all subcommands above, so it is not repeated in each section.
      if (opt != command.app->get_help_ptr()) {
        page += OptionEntry(*opt);
      }
    }
  }
  page += ".SH EXIT STATUS\n";
  // The numbers come from the constants the commands return, so a changed status shows up here by
  // itself; the meanings are kept by hand.
  const std::pair<int, const char*> kStatuses[] = {
      {kExitOk, "Success."},
      {kExitRefused,
       "An input was refused (the message on standard error names the file, row and reason), or "
       "standard output could not take what the subcommand wrote."},
      {kExitUsage, "A usage error: an unknown option or value, a folder that holds no season."},
  };
  for (const auto& [status, meaning] : kStatuses) {
    page += ".TP\n" + Bold(std::to_string(status)) + "\n" + RoffLine(meaning);
  }
  page += ".SH ENVIRONMENT\n.TP\n" + Bold("ESCDELAY") + "\n" +
          RoffLine(
              "How long, in milliseconds, Esc waits for the rest of a key's sequence "
              "(default 25).");
  page += ".TP\n" + Bold("LANG") + ", " + Bold("LC_ALL") + "\n" +
          RoffLine(
              "The terminal's characters only: every figure is written with a point as "
              "the decimal mark.");
  return page;
}

}  // namespace cli
