-- Drives Neovim's built-in LSP client against kprofile-lsp: opens the
-- profile, writes down the diagnostics that arrive, then does each step of
-- steps.txt and writes down what the editor shows (the format of
-- expected.txt).  nvim --headless -u NONE -i NONE -c 'luafile neovim_driver.lua'
-- with KLSP_SERVER, KLSP_PROFILE, KLSP_STEPS and KLSP_OUTPUT set.
local server = os.getenv("KLSP_SERVER")
local profile = os.getenv("KLSP_PROFILE")
local steps = os.getenv("KLSP_STEPS")
local output = os.getenv("KLSP_OUTPUT")
local timeout = 15000
local lines = {}

local function note(text)
  table.insert(lines, (text:gsub("\n", "\\n")))
end

local severities = { "error", "warning", "note", "note" }

-- The diagnostics of a line (all lines: nil) as
-- "LINE:START-END SEVERITY SOURCE [CODE]: MESSAGE" (the columns of the
-- range, from 0), sorted.
local function diagnostics(buf, lnum)
  local out = {}
  for _, d in ipairs(vim.diagnostic.get(buf, lnum and { lnum = lnum - 1 } or nil)) do
    local code = d.user_data and d.user_data.lsp and d.user_data.lsp.code
    table.insert(out, string.format("%d:%d-%d %s %s%s: %s", d.lnum + 1, d.col, d.end_col,
                                    severities[d.severity] or "?", d.source or "",
                                    code and (" [" .. code .. "]") or "", d.message))
  end
  table.sort(out, function(a, b)
    local la, lb = tonumber(a:match("^%d+")), tonumber(b:match("^%d+"))
    if la ~= lb then return la < lb end
    return a < b
  end)
  return out
end

local function run()
  -- The client as the README starts it, for the filetype the ftdetect file gives.
  local servers = {}
  vim.api.nvim_create_autocmd("FileType", {
    pattern = "kprofile",
    callback = function(args)
      local dir = vim.fn.fnamemodify(args.file, ":p:h")
      local list = vim.fn.findfile("kprofile.files", dir .. ";")
      local root = list ~= "" and vim.fn.fnamemodify(list, ":p:h") or vim.fn.getcwd()
      local id = servers[root]
      if not (id and vim.lsp.get_client_by_id(id)) then
        id = vim.lsp.start_client({ name = "kprofile", cmd = { server }, root_dir = root })
        servers[root] = id
      end
      if id then vim.lsp.buf_attach_client(args.buf, id) end
    end,
  })
  vim.cmd("filetype on")
  vim.cmd("edit " .. vim.fn.fnameescape(profile))
  local buf = vim.api.nvim_get_current_buf()
  note("filetype " .. vim.bo.filetype)
  if not vim.wait(timeout, function() return #vim.diagnostic.get(buf) > 0 end, 20) then
    note("no diagnostics arrived")
  end
  for _, d in ipairs(diagnostics(buf)) do note("diagnostic " .. d) end

  for step in io.lines(steps) do
    local kind, line, col = step:match("^(%a+) (%d+):(%d+)$")
    if kind then
      line, col = tonumber(line), tonumber(col)
      vim.api.nvim_win_set_cursor(0, { line, col })
      local where = string.format("%s %d:%d", kind, line, col)
      if kind == "completion" then
        local params = vim.lsp.util.make_position_params()
        local results = vim.lsp.buf_request_sync(buf, "textDocument/completion", params, timeout) or {}
        local words = {}
        for _, r in pairs(results) do
          local prefix = vim.fn.matchstr(vim.api.nvim_get_current_line():sub(1, col), "\\k*$")
          for _, item in ipairs(vim.lsp.util.text_document_completion_list_to_complete_items(r.result, prefix)) do
            table.insert(words, item.word)
          end
        end
        table.sort(words)
        note(where .. " " .. table.concat(words, " "))
      elseif kind == "quickfix" then
        -- The user takes the first action of the menu.
        local title
        vim.ui.select = function(items, opts, choose)
          title = items[1] and items[1][2].title
          choose(items[1], 1)
        end
        local before = vim.api.nvim_buf_get_lines(buf, line - 1, line, false)[1]
        vim.lsp.buf.code_action({ only = { "quickfix" } })
        vim.wait(timeout, function() return vim.api.nvim_buf_get_lines(buf, line - 1, line, false)[1] ~= before end, 20)
        -- Compiled again, the line is reported on no more.
        vim.wait(timeout, function() return #vim.diagnostic.get(buf, { lnum = line - 1 }) == 0 end, 20)
        local after = diagnostics(buf, line)
        note(string.format("%s %s -> %s", where, title or "(none)", vim.api.nvim_buf_get_lines(buf, line - 1, line, false)[1]))
        note(string.format("reported on line %d: %s", line, #after == 0 and "(nothing)" or table.concat(after, "; ")))
      elseif kind == "definition" then
        vim.lsp.buf.definition()
        vim.wait(timeout, function() return vim.api.nvim_win_get_cursor(0)[1] ~= line end, 20)
        local landed = vim.api.nvim_win_get_cursor(0)[1]
        note(string.format("%s -> %d %s", where, landed, vim.api.nvim_get_current_line()))
      else
        note("unknown step " .. step)
      end
    end
  end
end

local ok, err = pcall(run)
if not ok then note("driver error " .. tostring(err)) end
vim.fn.writefile(lines, output)
for _, client in pairs(vim.lsp.get_active_clients()) do client.stop() end
vim.cmd("qa!")
