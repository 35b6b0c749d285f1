" Writes each line of the current buffer followed by one letter for each of
" its characters that names the highlight group the syntax file gives it
" (a blank stays a blank, "." is no group), into the file g:paint_output.
let s:letters = {'kprofileComment': 'c', 'kprofileSection': 's', 'kprofileSectionName': 'n',
      \ 'kprofileKeyword': 'k', 'kprofileRetired': 'r', 'kprofileName': 'i', 'kprofileValue': 'v',
      \ 'kprofileString': 'q'}
let s:out = []
for s:lnum in range(1, line('$'))
  let s:text = getline(s:lnum)
  let s:paint = ''
  for s:col in range(1, strlen(s:text))
    let s:name = synIDattr(synID(s:lnum, s:col, 1), 'name')
    let s:paint .= s:text[s:col - 1] ==# ' ' ? ' ' : get(s:letters, s:name, s:name ==# '' ? '.' : '?')
  endfor
  call add(s:out, s:text)
  call add(s:out, s:paint)
endfor
call writefile(s:out, g:paint_output)
