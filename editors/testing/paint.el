;;; paint.el --- Writes how kprofile-mode paints a file  -*- lexical-binding: t -*-
;; emacs --batch -Q -l kprofile-mode.el -l paint.el PROFILE OUTPUT
;; Writes each line of PROFILE followed by one letter for each of its
;; characters that names the face kprofile-mode gives it (a blank stays a
;; blank, "." is no face), the same letters as paint.vim.
(let* ((profile (pop command-line-args-left))
       (output (pop command-line-args-left))
       (letters '((font-lock-comment-face . "c") (font-lock-preprocessor-face . "s")
                  (font-lock-type-face . "n") (font-lock-keyword-face . "k")
                  (font-lock-warning-face . "r") (font-lock-variable-name-face . "i")
                  (font-lock-constant-face . "v") (font-lock-string-face . "q")))
       (out nil))
  (with-temp-buffer
    (insert-file-contents profile)
    (kprofile-mode)
    (font-lock-ensure)
    (goto-char (point-min))
    (while (not (eobp))
      (let ((text (buffer-substring-no-properties (line-beginning-position) (line-end-position)))
            (paint ""))
        (dotimes (i (length text))
          (let* ((face (get-text-property (+ (line-beginning-position) i) 'face))
                 (face (if (consp face) (car face) face)))
            (setq paint (concat paint (cond ((eq (aref text i) ?\s) " ")
                                            ((null face) ".")
                                            (t (or (cdr (assq face letters)) "?")))))))
        (push text out)
        (push paint out))
      (forward-line 1)))
  (with-temp-file output
    (insert (mapconcat #'identity (nreverse out) "\n") "\n")))
